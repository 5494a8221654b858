#pragma once

#include <QObject>

namespace Providers {
class Factory;
}

namespace Utils {

// Installs on the shared QML engine the image providers that live as long as a session.
class ImageProviderHelper : public QObject
{
    Q_OBJECT
public:
    explicit ImageProviderHelper(QObject* parent);

    void addSessionImageProviders(Providers::Factory* factory);
    void removeSessionImageProviders();
};

} // namespace Utils
