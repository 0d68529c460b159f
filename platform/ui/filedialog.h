#pragma once
// The file dialog of the windows (CommonDialog1): an open or a save dialog over the
// filter strings the windows give ("Microsoft Access 資料庫(*.mdb)|*.mdb", description and
// pattern pairs joined by "|"), whose patterns match names in any letter case. It runs
// through ui::execModal, so tests drive it like any modal window.
#include <QString>

class QWidget;

namespace ui {

struct FileRequest {
    bool save = false;     // a save dialog takes a name that does not exist yet
    QString title;         // empty: the toolkit's own title
    QString fileName;      // the name offered
    QString filter;        // "description|pattern[|description|pattern …]"
    QString folder;        // where it starts; empty: the toolkit's choice
};

// The chosen file's full path, or empty text when the user cancelled. A save dialog
// never asks before replacing a file.
QString chooseFile(QWidget* parent, const FileRequest& request);

// The name filters of a filter string as the toolkit takes them, each pattern written so
// that it matches in any letter case (*.mdb matches A.MDB).
QStringList nameFilters(const QString& filter);

} // namespace ui
