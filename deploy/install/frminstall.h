#pragma once
// frmInstall: the installer's menu. Six items — the three editions' setups, two items that
// need nothing on this platform, and 離開 — purple under the mouse, red when clicked.
#include <QString>
#include <QWidget>
#include <array>

class QLabel;

namespace deploy {

class frmInstall : public QWidget {
public:
    // mediumFolder: where the setups lie (the folder of the Install program).
    explicit frmInstall(QString mediumFolder, QWidget* parent = nullptr);

    std::array<QLabel*, 6> lbl項目{};
    QWidget* Picture1 = nullptr;

    // What a click on item n does (the window disabled, the item red, a short pause, the
    // setup started or the program ended).
    void clickItem(int n);
    // The setup an item starts; empty for the items with nothing to install.
    QString setupOf(int n) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void colourItems(int hovered);
    QString medium_;
};

} // namespace deploy
