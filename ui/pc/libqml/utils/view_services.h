#pragma once

class QObject;
class QString;

namespace QML {

// What the QML window base and helper show that lives above them: the image providers every
// window exposes and the actions' menu texts. The program installs its own as its library
// loads (ui/pc/view_services.cpp); without one the images are null and the texts empty.
class ViewServices
{
public:
    // Null until one is installed.
    static ViewServices* instance();
    // Returns the one installed before, so that a caller can put it back.
    static ViewServices* install(ViewServices* services);

    virtual QObject* brandedImages() const = 0;
    virtual QObject* flippedImages() const = 0;
    virtual QObject* avatarImages() const = 0;
    // The address every branded image starts with.
    virtual QString brandedImagePrefix() const = 0;
    // The action's menu text; provider may be null or not a provider.
    virtual QString actionText(int actionId, QObject* provider) const = 0;

protected:
    ViewServices() = default;
    ~ViewServices() = default;
    ViewServices(const ViewServices&) = delete;
    ViewServices& operator=(const ViewServices&) = delete;
};

} // namespace QML
