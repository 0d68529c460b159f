#pragma once
// Checks shared by the roster tests: what every page of a roster must show.
#include "platform/report/document.h"
#include "shared/core/printrequest.h"
#include "shared/core/records/companycard.h"
#include "shared/core/values/rocdate.h"

#include <QtTest>

namespace rostertest {

// The texts of every item of that name, page by page, in print order.
inline QStringList fieldTexts(const report::Document& doc, const QString& field)
{
    QStringList out;
    for (const report::Page& p : doc.pages)
        for (const report::Item* it : p.itemsNamed(field))
            out << it->text;
    return out;
}

// A roster laid out for a print request and headed by a company card, as the print panel
// hands them over.
template <class Roster>
report::Document print(const orvane::PrintRequest& request, const orvane::CompanyCard& company = {})
{
    Roster r(request);
    r.setCompany(company);
    return r.run();
}

// Every page carries the heading (company, title, print date, its own page number and the
// column headings); the detail rows, read page by page, are `rows` (the first column's
// texts); "合　　計：" n "件" stands once, on the last page, after the last row.
inline void checkPages(const report::Document& doc, const QString& company, const QString& title,
                       const QStringList& headings, const QString& firstField, const QStringList& rows)
{
    QStringList printed;
    for (const report::Page& p : doc.pages) {
        const QString n = QString::number(p.number);
        QCOMPARE(p.text(QStringLiteral("txt公司名稱")), company);
        QVERIFY2(p.contains(title), qPrintable(n));
        QVERIFY(p.contains(QStringLiteral("印表日期：")));
        QCOMPARE(p.text(QStringLiteral("txt印表日期")), orvane::TodayRocSlashed());
        QVERIFY(p.contains(QStringLiteral("頁　　次：")));
        QCOMPARE(p.text(QStringLiteral("txt頁次")), n);
        for (const QString& h : headings)
            QVERIFY2(p.contains(h), qPrintable(h + QStringLiteral(" on page ") + n));
        QCOMPARE(p.itemsNamed(QStringLiteral("txt公司名稱")).size(), size_t(1)); // one heading a page
        for (const report::Item* it : p.itemsNamed(firstField))
            printed << it->text;
        const bool last = p.number == doc.pageCount();
        QCOMPARE(p.contains(QStringLiteral("合　　計：")), last);
        if (last) {
            QCOMPARE(p.text(QStringLiteral("txt筆數")), QString::number(rows.size()));
            QVERIFY(p.contains(QStringLiteral("件")));
            // the total follows the last row
            const auto details = p.itemsNamed(firstField);
            QVERIFY(!details.empty());
            QVERIFY(p.item(QStringLiteral("txt筆數"))->rect.top() > details.back()->rect.bottom());
        }
    }
    QCOMPARE(printed, rows);
}

} // namespace rostertest
