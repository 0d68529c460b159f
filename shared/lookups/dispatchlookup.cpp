#include "shared/lookups/dispatchlookup.h"

namespace orvane::lookups {

const JobPlateLookupSpec 製版送版{
    QStringLiteral("frm製版輔助視窗_送版"),
    QStringLiteral("製版輔助視窗(送版)"),
    // As wide as the screen: the plate lines' columns at their longest values need more,
    // and the plate list scrolls sideways.
    15360,
    6675,
    0,
    1150,
    QStringLiteral("篩選單號或名稱："),
    QStringLiteral("選取工單後按滑鼠右鍵或按「ENTER」取出資料!   "),
    QStringLiteral(R"("工單單號", "收件日期" as "日期", "客戶代號", "客戶簡稱", "印件名稱", "成品規格", "版數")"),
    QStringLiteral(R"("未送版查詢")"),
    QStringLiteral(R"("工單單號")"),
    QStringLiteral(R"("印件名稱")"),
    QStringLiteral(R"("工單單號" desc)"),
    {1300, 1000, 0, 1890, 4890, 1600, 0},
    QStringLiteral("依取得所有工單資料錯誤"),
    QStringLiteral(
        R"(select m."工單單號", m."序", m."拼版方式", m."版材", m."正版", m."反版", m."輪轉", m."咬口",)"
        R"( m."廠商代號", m."廠商簡稱" as "印刷廠", v."電話1", v."傳真號碼", v."通訊地址", v."備註")"
        R"( from "製版明細" m left join "廠商資料" v on v."廠商代號" = m."廠商代號")"
        R"( where m."工單單號" = ? and m."送版" = 'N' and m."咬口" <> '' order by m."序")"),
    {0, 500, 0, 3000, 1290, 1290, 1290, 6090, 0, 1890, 0, 0, 0, 0},
    QStringLiteral("依工單取得晒版資料錯誤"),
};

} // namespace orvane::lookups
