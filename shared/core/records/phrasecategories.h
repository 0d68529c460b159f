#pragma once
// The thirty phrase categories: the suite's value lists. Every program that offers phrases
// in a list, an in-cell list or the phrase lookup selects them by the full category text,
// so the texts here are the vocabulary shared by the phrase table and all its readers.
#include <QString>
#include <QStringList>

namespace orvane {

// The categories by their place in the fixed order (0 to 29), so a reader names the list it
// fills instead of spelling the text again: PhraseCategory(phrase::單位). (Constants, not
// an enumeration: moc cannot read an enumeration of Chinese names.)
namespace phrase {
constexpr int 製版類別 = 0;
constexpr int 附樣 = 1;
constexpr int 輸出尺寸 = 2;
constexpr int 拼版方式 = 3;
constexpr int 印刷紙大 = 4;
constexpr int 裝釘方式 = 5;
constexpr int 網片類別 = 6;
constexpr int 線數 = 7;
constexpr int 成品規格 = 8;
constexpr int 單位 = 9;
constexpr int 報價項目 = 10;
constexpr int 報價內容 = 11;
constexpr int 校對方式 = 12;
constexpr int 取件方式 = 13;
constexpr int 工作內容 = 14;
constexpr int 打樣種類 = 15;
constexpr int 營業性質 = 16;
constexpr int 設計說明 = 17;
constexpr int 分色說明 = 18;
constexpr int 格式 = 19;
constexpr int 電腦說明 = 20;
constexpr int 拼版說明 = 21;
constexpr int 打樣說明 = 22;
constexpr int 晒版說明 = 23;
constexpr int 外送說明 = 24;
constexpr int 製作軟體 = 25;
constexpr int 打樣方式 = 26;
constexpr int 紙類 = 27;
constexpr int 部門 = 28;
constexpr int 發票品名 = 29;
} // namespace phrase

constexpr int kPhraseCategoryCount = 30;

// The thirty category texts in their fixed order ("A-製版類別" … "4-發票品名").
const QStringList& PhraseCategories();

// The text of one category, for example PhraseCategory(phrase::單位) = "J-單位".
const QString& PhraseCategory(int index);

// True when the text is one of the thirty, exactly as written.
bool IsPhraseCategory(const QString& text);

} // namespace orvane
