-- Report centre, billing and invoices: the views behind the customers' billing
-- statements and the monthly billing summary, the work tables of the uniform
-- invoice register, and the settings of the statements (margins, remark).

-- The uniform invoice register of the last rebuilt two-month period: one row
-- per number of every invoice roll of the period, issued or not. A blank
-- number has 建檔日期 "9999999" and empty values elsewhere. The columns have
-- the types of the like-named columns of Invoprint. Filled and read back by
-- one print inside one transaction, so prints never see each other's rows.
CREATE TABLE "Invoprint報表" (
    "發票號碼" TEXT,     -- 10
    "建檔日期" TEXT,     -- 10, YYY-MM-DD, or 9999999 for a blank number
    "建檔時間" TEXT,     -- hh:mm
    "發票月份" TEXT,     -- 7, YYY + the two months
    "客戶代號" TEXT,     -- 10
    "統一編號" TEXT,     -- 15
    "作廢"     TEXT,     -- N valid, Y void
    "課稅別"   TEXT,     -- 應稅, 零稅率 or 免稅
    "合計"     NUMERIC,
    "稅額"     NUMERIC,
    "總計"     NUMERIC,
    "序"       INTEGER   -- 1, 2, … in the order of the rebuild: roll by roll, number by number
);

-- The header of the last rebuilt period: 年 = its 3-digit year, 月份 = its two
-- months joined by "-". One row after each rebuild.
CREATE TABLE "發票明細表" (
    "年"   TEXT,  -- 3
    "月份" TEXT   -- 5
);

-- Top and bottom margin of the billing statements in twips, the digits typed
-- (at most 8). One row. Without a row the statements print with 500 and 1000;
-- an empty value prints as 0 (its number), while the margin window shows 500
-- or 1000 for it.
CREATE TABLE "邊界設定_請款單" (
    "上邊界" TEXT,  -- 8
    "下邊界" TEXT   -- 8
);

-- The remark printed on every billing statement (any number of lines). One
-- row; no row means no remark.
CREATE TABLE "請款備註預設" (
    "備註" TEXT
);
