#pragma once
// The one instance of a window that has at most one. It is made on first use, and forgotten by
// itself when the window is deleted (a QPointer), or at once when the window closes for good,
// so that the next use makes a new one from the design.

#include <utility>

#include <QPointer>
#include <QWidget>

// Shows the window and brings it to the front, as choosing the command that opens it does.
inline void bringToFront(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

template <class Window>
class SingleInstance {
public:
    // The instance, or nullptr; never makes one.
    Window* existing() const { return window_.data(); }

    // The instance; `make` builds it when there is none.
    template <class Make>
    Window& get(Make make)
    {
        if (!window_)
            window_ = make();
        return *window_;
    }

    // The instance, made by `make` when there is none, shown and brought to the front.
    template <class Make>
    Window& show(Make make)
    {
        Window& window = get(std::move(make));
        bringToFront(window);
        return window;
    }

    // Forgets `w` when it is the instance: it is on its way out.
    void forget(const Window* w)
    {
        if (window_ == w)
            window_ = nullptr;
    }

private:
    QPointer<Window> window_;
};
