#pragma once
// The pictures of the pic folder under the program folder: the sign-in background, the
// menu's start screen "Mainpanel.jpg" and two pictures per menu item (<item>1.jpg normal,
// <item>2.jpg under the mouse). They are read from disk each time they are shown, so a
// shop can put its own there. The program draws its own set from the item captions: at
// start the missing files are written, and a file that cannot be read is drawn in memory,
// so the windows stay usable without any picture on disk.
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace mainpanel {

// Sizes at 96 dots per inch.
inline constexpr QSize kItemPictureSize{220, 40};
inline constexpr QSize kStartPictureSize{260, 440};
inline constexpr QSize kSignInPictureSize{520, 340};

enum class ItemLook { Normal = 1, Hover = 2 };

// programFolder + "/pic/".
QString PictureFolder(const QString& programFolder);

QString ItemPictureFile(const QString& item, ItemLook look);   // "Jobdesk1.jpg"
inline const QString kStartPictureFile = QStringLiteral("Mainpanel.jpg");
inline const QString kSignInPictureFile = QStringLiteral("登入畫面.jpg");

// The picture file of the folder, or the drawn picture when the file is missing or
// cannot be read.
QPixmap ItemPicture(const QString& programFolder, const QString& item, ItemLook look);
QPixmap StartPicture(const QString& programFolder);
QPixmap SignInPicture(const QString& programFolder);

// The drawn pictures.
QImage DrawItemPicture(const QString& item, ItemLook look);
QImage DrawStartPicture();
QImage DrawSignInPicture();
// The sign-in window's two buttons under the mouse (not files of the folder).
QImage DrawSignInButton(const QString& caption, bool hover, QSize size);
// The picture of a page button.
QImage DrawPageButton(const QString& page, QSize size);

// Writes every missing picture of the folder (creating it); returns the files written.
// Files already there are left as they are. A folder that cannot be written is no error.
QStringList WriteMissingPictures(const QString& programFolder, const QStringList& items);

// Where the sign-in background shows its two buttons (the OK and Cancel areas).
inline constexpr QRect kSignInOkArea{170, 206, 90, 34};
inline constexpr QRect kSignInCancelArea{280, 206, 90, 34};

} // namespace mainpanel
