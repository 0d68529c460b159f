/*
 * Builds and runs the toolkit's own file dialog for a request and returns one path. chooseFile
 * puts a proxy model over the dialog's file system model, so the size, kind and date columns and
 * the headings are reworded on their way to the view, while names pass through unchanged. The
 * request's filter string goes through nameFilters, which rewrites each pattern with anyCase
 * before the dialog gets it. Empty request fields are skipped, leaving the toolkit's defaults in
 * place.
 */
#include "filedialog.h"

#include "modal.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QStringList>

namespace ui {

namespace {

// *.mdb → *.[mM][dD][bB]: the toolkit's patterns follow the file system's case.
QString anyCase(const QString& pattern)
{
    QString out;
    for (const QChar c : pattern) {
        // Digits, "*", "." and Chinese characters have no second case and pass through unchanged.
        if (c.isLetter() && c.toLower() != c.toUpper())
            out += u'[' + QString(c.toLower()) + QString(c.toUpper()) + u']';
        else
            out += c;
    }
    return out;
}

// The file list's own texts in the suite's language: Qt's translation leaves the kind of an
// entry ("Folder", "txt File"), its size ("0 bytes") and its date ("19 Dec") in English.
class FileListTexts : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The dialog sets the source model when it takes the proxy; with none, or one of another
        // type, the inherited answer stands.
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!files || role != Qt::DisplayRole || index.column() < 1 || index.column() > 3)
            return QIdentityProxyModel::data(index, role);
        // The index belongs to the proxy, and fileInfo accepts only the source model's own.
        const QFileInfo info = files->fileInfo(mapToSource(index));
        if (index.column() == 1)
            return info.isDir() ? QString() : sizeText(info.size());
        if (index.column() == 3)
            return info.lastModified().toString(QStringLiteral("yyyy/MM/dd"));
        if (info.isDir())
            return QStringLiteral("資料夾");
        // suffix() is what follows the last dot: "a.tar.gz" shows as "gz 檔案".
        return info.suffix().isEmpty() ? QStringLiteral("檔案") : info.suffix() + QStringLiteral(" 檔案");
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The order is QFileSystemModel's column order, which data() relies on too.
        static const char16_t* const headings[] = {u"名稱", u"大小", u"類型", u"修改日期"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
            return QString::fromUtf16(headings[section]);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    static QString sizeText(qint64 bytes)
    {
        if (bytes < 1024)
            return QStringLiteral("%1 位元組").arg(bytes);
        // 1536 bytes give "1.5 KB" and 1048576 give "1.0 MB"; MB is the largest unit, so 2 GB
        // reads "2048.0 MB".
        const double kb = bytes / 1024.0;
        return kb < 1024 ? QStringLiteral("%1 KB").arg(kb, 0, 'f', 1) : QStringLiteral("%1 MB").arg(kb / 1024, 0, 'f', 1);
    }
};

} // namespace

QStringList nameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // A last description without a pattern is dropped, and an empty filter string gives an empty
    // list.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts))
            patterns << anyCase(p.trimmed());
        // The description is shown as written; the last parentheses carry the patterns.
        out << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return out;
}

QString chooseFile(QWidget* parent, const FileRequest& request)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    // Must come before setProxyModel, which has no effect on a native dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setProxyModel(new FileListTexts(&dialog));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (request.save)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // Comes after setDirectory because a full path here moves the dialog to that file's folder.
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (execModal(dialog) != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace ui
