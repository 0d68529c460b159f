-- Payroll: one pay record per employee and pay month, as Paydesk showed it when
-- it was saved (the save computes nothing), and the pay sheet's view of it.
--
-- Every column is text; quantities and amounts are number texts ("0" for an
-- empty box, 1.50 stored as 1.5, a negative net pay with a leading "-") and
-- are read by their leading number. The key is the pay month followed by the
-- employee code ("YYYMM" + 員工代號), so the key allows one record per
-- employee and month, and ordering by it orders by month, then code. An
-- employee rename rewrites 員工代號 and the code part of the key with it.
CREATE TABLE "發薪資料" (
    "薪資單號"   TEXT NOT NULL CHECK (length("薪資單號") > 0),  -- 15
    "薪資月份"   TEXT,  -- 5, ROC month YYYMM
    "員工代號"   TEXT,  -- 10
    "日月薪"     TEXT,  -- 2 characters: 日薪 or 月薪
    "應到天數"   TEXT,  -- 2 digits
    "實到天數"   TEXT,  -- 2 digits
    "本薪"       TEXT,  -- 10 digits
    "伙食津貼1"  TEXT,  -- 2 digits, days
    "伙食津貼2"  TEXT,  -- 6 digits, amount
    "加班伙食1"  TEXT,  -- 5 digits, days
    "加班伙食2"  TEXT,  -- 6 digits, amount
    "全勤獎金"   TEXT,  -- 10 digits
    "加班費1時"  TEXT,  -- 5 digits
    "加班費1元"  TEXT,  -- 6 digits
    "加班費2時"  TEXT,  -- 5 digits
    "加班費2元"  TEXT,  -- 6 digits
    "加班費3時"  TEXT,  -- 5 digits
    "加班費3元"  TEXT,  -- 6 digits
    "職務加給"   TEXT,  -- 10 digits
    "津貼1"      TEXT,  -- 10 digits
    "津貼2"      TEXT,  -- 10 digits
    "考績獎金"   TEXT,  -- 10 digits
    "其他加項"   TEXT,  -- 10 digits
    "加項1"      TEXT,  -- 10, caption of custom addition 1 when saved
    "加項1元"    TEXT,  -- 10 digits
    "加項2"      TEXT,  -- 10, caption of custom addition 2 when saved
    "加項2元"    TEXT,  -- 10 digits
    "勞保費"     TEXT,  -- 10 digits
    "健保費"     TEXT,  -- 10 digits
    "所得稅"     TEXT,  -- 10 digits
    "事假1"      TEXT,  -- 5 digits, days
    "事假2"      TEXT,  -- 6 digits, deduction
    "病假1"      TEXT,  -- 5 digits, days
    "病假2"      TEXT,  -- 6 digits, deduction
    "特休"       TEXT,  -- 10 digits, annual-leave days (carried into 員工資料.已休天數)
    "福利金"     TEXT,  -- 10 digits
    "遲到扣款1"  TEXT,  -- 5 digits, quantity in the unit of 遲到扣款3
    "遲到扣款2"  TEXT,  -- 6 digits, deduction
    "遲到扣款3"  TEXT,  -- 1, the unit (員工資料.遲到扣款2)
    "曠職1"      TEXT,  -- 5 digits, days
    "曠職2"      TEXT,  -- 6 digits, deduction
    "停車費"     TEXT,  -- 10 digits
    "借支"       TEXT,  -- 10 digits
    "其他減項"   TEXT,  -- 10 digits
    "減項1"      TEXT,  -- 10, caption of custom deduction 1 when saved
    "減項1元"    TEXT,  -- 10 digits
    "減項2"      TEXT,  -- 10, caption of custom deduction 2 when saved
    "減項2元"    TEXT,  -- 10 digits
    "加項合計"   TEXT,  -- 10 digits
    "減項合計"   TEXT,  -- 10 digits
    "實發金額"   TEXT,  -- 10 digits, 加項合計 - 減項合計
    "備註"       TEXT,  -- 100
    PRIMARY KEY ("薪資單號")
);

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "發薪資料_薪資月份" on "發薪資料"("薪資月份");
create index "發薪資料_員工代號" on "發薪資料"("員工代號");
