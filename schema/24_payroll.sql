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

-- The pay sheet and the salary reports: every pay record with its employee's
-- name and the company name. Amounts pass through as stored (number texts);
-- the readers take their numeric value. A record whose employee row is gone is
-- still listed, with an empty name, so that no pay is left out of a total.
CREATE VIEW "員工薪資表" AS
SELECT p."薪資月份",
       p."員工代號",
       coalesce(e."員工姓名", '') AS "員工姓名",
       (SELECT "公司名稱" FROM "Companycard" LIMIT 1) AS "公司名稱",
       p."本薪", p."職務加給", p."全勤獎金", p."考績獎金",
       p."伙食津貼1", p."伙食津貼2",
       p."加班費1時", p."加班費1元", p."加班費2時", p."加班費2元",
       p."加班費3時", p."加班費3元",
       p."加班伙食1", p."加班伙食2",
       p."津貼1", p."津貼2", p."其他加項", p."加項1元", p."加項2元", p."加項合計",
       p."遲到扣款1", p."遲到扣款2", p."遲到扣款3",
       p."所得稅", p."勞保費", p."健保費", p."福利金", p."停車費", p."借支",
       p."事假1", p."事假2", p."病假1", p."病假2", p."曠職1", p."曠職2",
       p."其他減項", p."減項1元", p."減項2元", p."減項合計",
       p."實發金額", p."備註"
  FROM "發薪資料" p
  LEFT JOIN "員工資料" e ON e."員工代號" = p."員工代號";

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "發薪資料_薪資月份" on "發薪資料"("薪資月份");
create index "發薪資料_員工代號" on "發薪資料"("員工代號");
