-- Memos and banks: the shop's bank master and its short memos.

-- One row per bank. The receipt and payment write-offs copy the chosen bank's
-- name into their documents and keep no code, so no table refers to a bank.
CREATE TABLE "銀行資料" (
    "銀行代號" TEXT NOT NULL,  -- 4
    "銀行名稱" TEXT,           -- 20
    "帳號"     TEXT,           -- 16, the shop's account at this bank
    "聯絡電話" TEXT,           -- 19
    "傳真號碼" TEXT,           -- 19
    "通訊地址" TEXT,           -- 100
    PRIMARY KEY ("銀行代號")
);

-- Memos: a date, the party concerned and a summary. The number is the ROC
-- date of the day of saving (YYYMMDD) and a 2-digit serial of that day, drawn
-- in the save's transaction; after the 99th memo of a day the draw fails, so
-- no number is longer than the key's 9 characters.
CREATE TABLE "Memopad" (
    "代號" TEXT NOT NULL CHECK (length("代號") > 0),  -- 9
    "日期" TEXT,  -- 7, ROC date YYYMMDD (not checked as a calendar date)
    "對象" TEXT,  -- 100
    "摘要" TEXT,  -- 100
    PRIMARY KEY ("代號")
);

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "Memopad_日期" on "Memopad"("日期");
