#pragma once

#include <QEvent>
#include <QWidget>
#include <functional>

namespace mervo {

// For the windows that do not derive from the base windows (which have their own retranslate
// hook): runs `retranslate` each time `window` receives QEvent::LanguageChange, that is after
// every switch of the module's language. The window calls its retranslate itself once when it
// is built.
inline void retranslateOnLanguageChange(QWidget *window, std::function<void()> retranslate)
{
    class LanguageChangeFilter : public QObject {
    public:
        LanguageChangeFilter(QWidget *watched, std::function<void()> handler)
            : QObject(watched), handler_(std::move(handler))
        {
            watched->installEventFilter(this);
        }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == parent() && event->type() == QEvent::LanguageChange)
                handler_();
            return false;
        }

    private:
        std::function<void()> handler_;
    };
    new LanguageChangeFilter(window, std::move(retranslate));
}

} // namespace mervo
