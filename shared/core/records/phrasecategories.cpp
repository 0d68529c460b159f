/*
 * Holds the category texts in one function-local list, built on the first call and never changed
 * after, so the references handed out stay valid. The position in the list is what the phrase
 * constants index: moving, adding or dropping a text shifts the meaning of those behind it.
 */
#include "shared/core/records/phrasecategories.h"

namespace orvane {

const QStringList& PhraseCategories()
{
    static const QStringList list = {
        QStringLiteral("A-製版類別"), QStringLiteral("B-附樣"),     QStringLiteral("C-輸出尺寸"),
        QStringLiteral("D-拼版方式"), QStringLiteral("E-印刷紙大"), QStringLiteral("F-裝釘方式"),
        QStringLiteral("G-網片類別"), QStringLiteral("H-線數"),     QStringLiteral("I-成品規格"),
        QStringLiteral("J-單位"),     QStringLiteral("K-報價項目"), QStringLiteral("L-報價內容"),
        QStringLiteral("M-校對方式"), QStringLiteral("N-取件方式"), QStringLiteral("O-工作內容"),
        QStringLiteral("P-打樣種類"), QStringLiteral("Q-營業性質"), QStringLiteral("R-設計說明"),
        QStringLiteral("S-分色說明"), QStringLiteral("T-格式"),     QStringLiteral("U-電腦說明"),
        QStringLiteral("V-拼版說明"), QStringLiteral("W-打樣說明"), QStringLiteral("X-晒版說明"),
        QStringLiteral("Y-外送說明"), QStringLiteral("Z-製作軟體"), QStringLiteral("1-打樣方式"),
        QStringLiteral("2-紙類"),     QStringLiteral("3-部門"),     QStringLiteral("4-發票品名"),
    };
    return list;
}

const QString& PhraseCategory(int index)
{
    // The index must lie from 0 to 29, since at() has no fallback text; 27 gives "2-紙類".
    return PhraseCategories().at(index);
}

bool IsPhraseCategory(const QString& text)
{
    // The whole text must match: "紙類" without its "2-" is not a category.
    return PhraseCategories().contains(text);
}

} // namespace orvane
