#include "phrasecode.h"

namespace phrasebook {

QString NextPhraseCodeAfter(const QString& category, const QString& highest, const QSet<QString>& taken)
{
    const QString prefix = category.left(2);
    qint64 serial = 0;
    if (!highest.isEmpty()) {
        const QString last = highest.right(3);
        qsizetype digits = 0;
        while (digits < last.size() && last.at(digits).isDigit() && last.at(digits).unicode() < 128)
            ++digits;
        serial = last.left(digits).toLongLong(); // "" gives 0
    }
    QString code;
    do {
        ++serial;
        code = prefix + QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0'));
    } while (taken.contains(code));
    return code;
}

QString NextPhraseCode(const db::Connection& conn, const QString& category)
{
    // One read of the key column: the category's rows give the highest code, every row the
    // codes a proposal must not repeat (the key is unique across categories).
    const db::Rows rows = conn.query(
        QStringLiteral(R"(select "代號", "類別" = ? from "片語資料" order by "代號")"), {category});
    QString highest;
    QSet<QString> taken;
    taken.reserve(rows.size());
    for (const db::Row& r : rows) {
        const QString code = r.text(0);
        taken.insert(code);
        if (r.integer(1) == 1)
            highest = code;
    }
    return NextPhraseCodeAfter(category, highest, taken);
}

} // namespace phrasebook
