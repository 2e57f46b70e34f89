#pragma once
// A drop-down that runs a step of its owner each time its list opens (refill the items, give a
// notice), before the list shows.
#include <QComboBox>

#include <functional>

class TComboAoAbrir : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> AoAbrir;
    void showPopup() override
    {
        if (AoAbrir)
            AoAbrir();
        QComboBox::showPopup();
    }
};
