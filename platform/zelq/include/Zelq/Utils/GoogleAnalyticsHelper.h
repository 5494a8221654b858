#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Utils {

// Usage statistics. The simulation keeps what it is told in memory; nothing is posted.
class GoogleAnalyticsHelper : public QObject
{
    Q_OBJECT
public:
    static GoogleAnalyticsHelper& getInstance();

    void setApplicationLanguage(const QString& language);
    QString getApplicationLanguage() const;

    // Starts a usage session; posts are scripted through Simulation::Service.
    void start();
    bool isStarted() const { return m_Started; }
    bool getEnabled() const { return m_Enabled; }
    void setEnabled(bool enabled) { m_Enabled = enabled; }
    bool isOn() const { return m_On; }
    void setOn(bool on) { m_On = on; }
    // One screen view; the simulation records it as the request "screenviewHit".
    void screenviewHit(const QString& screen);
    // The screen of the latest screenviewHit; empty before the first.
    QString getLastSelectedScreen() const { return m_LastSelectedScreen; }
    // A communication feature of the account (1 chat, 2 audio, 3 video, 4 other device);
    // recorded as the request "communicationFeatureFound".
    void communicationFeatureFound(int feature);
    int getNumberOfPostRemainingToFinish() const { return m_PendingPosts; }
    void setNumberOfPostRemainingToFinish(int posts) { m_PendingPosts = posts; }
    // One pending post finished: the count drops and postingFinished is emitted.
    void finishPost();

signals:
    void postingFinished();

private:
    GoogleAnalyticsHelper();

    QString m_ApplicationLanguage;
    bool m_Started = false;
    bool m_Enabled = false;
    bool m_On = false;
    int m_PendingPosts = 0;
    QString m_LastSelectedScreen;
};

} // namespace Utils
} // namespace Zelq
