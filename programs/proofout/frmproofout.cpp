/*
 * Builds the entry window for proofing work sent out: its specification, its boxes and line grid,
 * and the steps that turn a job number into a filled line. The specification is made first and
 * handed to the shared outsourcing form, which calls back into the overrides here for defaults,
 * saving, keys and posting. A job found by number or picked in the chooser ends in FillJob, which
 * sets the line's 結案 mark, and postLine later reads that mark. Cells are addressed by 1-based
 * column constants, so the grid, the stored columns and the posting have to agree on one order.
 */
#include "frmproofout.h"

#include "shared/core/session/context.h"
#include "shared/widgets/errorbox.h"
#include "shared/core/values/fields.h"
#include "shared/core/records/finders.h"
#include "shared/lookups/entryhelpers.h"
#include "shared/outsourcing/orderdescription.h"
#include "shared/recordform/entryparts.h"
#include "shared/outsourcing/outsourcingkinds.h"

#include "platform/db/db.h"
#include "platform/grid/sheetgrid.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/units.h"
#include "platform/ui/waitcursor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using orvane::LineColumn;
using orvane::OutsourcingColumn;
using orvane::TrimBlanks;

namespace proofout {

namespace {

const orvane::OutsourcingKind& kKind = orvane::kinds::打樣;

// The columns stand in the order of the constants that FillJob and postLine use, so moving one
// here means moving its constant too. The list given to the job number column names the cells
// FillJob fills from the job.
orvane::OutsourcingGrid lineGrid()
{
    OutsourcingColumn paper = LineColumn("紙張", 20, 20, Qt::AlignLeft, true);
    paper.lookup = OutsourcingColumn::Lookup::Phrase;
    paper.phraseCategory = QStringLiteral("P-打樣種類");
    orvane::OutsourcingGrid g;
    g.columns = {orvane::JobNumberColumn({印件名稱, 紙張, 正色, 反色, 特色, 結案}),
                 LineColumn("印件名稱", 42, 100, Qt::AlignLeft, true),
                 paper,
                 LineColumn("正色", 7, 10, Qt::AlignHCenter, false),
                 LineColumn("反色", 7, 10, Qt::AlignHCenter, false),
                 LineColumn("特色", 7, 10, Qt::AlignHCenter, false),
                 LineColumn("備註", 15.6, 50, Qt::AlignLeft, true),
                 orvane::SettledColumn()};
    return g;
}

orvane::OutsourcingSpec makeSpec()
{
    orvane::OutsourcingSpec s = orvane::KindSpec(kKind, "Proofout", {11910, 8205});
    s.grid = lineGrid();
    // Same order as the grid's columns: postLine takes its values from a line by grid constant
    // minus one.
    s.lineColumns = {"工單單號", "印件名稱", "紙張", "正色", "反色", "特色", "備註", "結案"};

    orvane::SetOrderConditions(s, {orvane::EmployeeCondition(),
                                   orvane::OrderCondition("晒版人員", "晒版人員:", 20, {R"(h."晒版代號")", R"(h."晒版人員")"})});
    auto list = orvane::OrderListColumn;
    s.listColumns = orvane::OrderListColumns({list(R"(d."印件名稱")", "印件名稱", 3400), list(R"(d."紙張")", "紙張", 1500),
                                              list(R"(h."員工姓名")", "外發人員", 1000),
                                              list(R"(h."晒版人員")", "晒版人員", 1000)});

    s.printRanges = {QStringLiteral("列印單筆"), QStringLiteral("列印範圍")};
    // The printed lines carry the stored columns except 結案.
    s.print.lineColumns = {QStringLiteral("工單單號"), QStringLiteral("印件名稱"), QStringLiteral("紙張"),
                           QStringLiteral("正色"),     QStringLiteral("反色"),     QStringLiteral("特色"),
                           QStringLiteral("備註")};
    s.layout = orvane::LayoutOf<rpt打樣外發單>();
    return s;
}

} // namespace

// Built on the first call and kept for the life of the process, so the reference given to the base
// form stays valid for every window.
const orvane::OutsourcingSpec& ProofoutSpec()
{
    static const orvane::OutsourcingSpec spec = makeSpec();
    return spec;
}

// Reads the plate line with 序 1 of a job. The result holds the job number, then 正版, 反版 and 輪轉. The
// inner join gives no row when either the job or its first line is absent; all entries are then
// empty, and callers test entry 0 for that.
orvane::LookupRow FindFirstPlateLine(db::Connection& conn, const QString& job)
{
    const db::Rows rows = conn.query(QStringLiteral(R"(select j."工單單號", d."正版", d."反版", d."輪轉" from "製版資料" j)"
                                                    R"( inner join "製版明細" d on d."工單單號" = j."工單單號")"
                                                    R"( where j."工單單號" = ? and d."序" = 1)"),
                                     {TrimBlanks(job)});
    orvane::LookupRow out;
    if (!rows.empty()) {
        for (int i = 0; i < 4; ++i)
            out[size_t(i)] = TrimBlanks(db::valueText(rows.first().value(i)));
    }
    return out;
}

namespace {

QComboBox* phraseCombo(QWidget* panel, const char* name, QRect r)
{
    auto* c = new QComboBox(panel);
    c->setObjectName(QString::fromUtf8(name));
    c->setEditable(true);
    c->setGeometry(ui::twRect(r.x(), r.y(), r.width(), r.height()));
    return c;
}

orvane::RecordField keptField(const char* column, QWidget* box)
{
    orvane::RecordField f;
    f.column = QString::fromUtf8(column);
    f.box = box;
    f.kept = true;
    return f;
}

} // namespace

frmProofout::frmProofout(QWidget* parent) : OutsourcingForm(ProofoutSpec(), parent)
{
    const int h = 375;
    // A caption's place follows from its box: 1110 to the left, 30 lower and 1080 wide, which
    // leaves a gap of 30. The box at 1440, 300 gets its caption at 330, 330, ending at 1410.
    auto cap = [](int boxLeft, int top) { return QRect(boxLeft - 1110, top + 30, 1080, 330); };
    addNumberBox(cap(1440, 300), {1440, 300, 1335, h});
    addVendorBoxes(cap(4260, 300), {4260, 300, 1335, h}, {5580, 300, 315, h}, {5880, 300, 1620, h});
    addDateBox(cap(10080, 300), {10080, 300, 1095, h});
    addAmountBox(cap(1440, 840), {1440, 840, 1335, h}, true);
    txt(QStringLiteral("金額"))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    QWidget* panel = recordPanel();
    addCaption(QStringLiteral("lbl紙類"), QStringLiteral("紙　　類:"), cap(4260, 840));
    cbo紙類 = phraseCombo(panel, "cbo紙類", {4260, 840, 4515, 360});
    addField(keptField("紙類", cbo紙類));

    // The two employees by name; each hidden code box follows its name.
    auto person = [&](const char* nameColumn, const char* caption, int top, const char* codeColumn, const char* codeBox,
                      const char* button) {
        QLineEdit* name = addTextField(QString::fromUtf8(nameColumn), QStringLiteral("txt") + QString::fromUtf8(nameColumn),
                                       QString::fromUtf8(caption), 20, cap(10080, top), {10080, top, 1095, h});
        field(QString::fromUtf8(nameColumn))->keyFilter = [](int k) { return orvane::UpperCaseKey(k); };
        // The hidden code is what proves that a name was settled. Qt emits textEdited only for the
        // user's typing, so a name set by code does not clear it.
        auto* code = new QLineEdit(panel);
        code->setObjectName(QString::fromUtf8(codeBox));
        code->setMaxLength(10);
        code->hide();
        orvane::RecordField f;
        f.column = QString::fromUtf8(codeColumn);
        f.box = code;
        addField(f);
        QToolButton* b = orvane::MakeLookupButton(panel, QString::fromUtf8(button), QStringLiteral("員工視窗"), {11160, top, 315, h});
        // Typing in the name leaves the code empty until the employee is settled.
        connect(name, &QLineEdit::textEdited, code, [code] { code->clear(); });
        connect(b, &QToolButton::clicked, this, [this, name, code] { orvane::ChooseBuyerByButton({name, code}, this); });
    };
    person("員工姓名", "外發人員:", 840, "員工代號", "txt員工代號", "scmd員工代號");

    addTextField(QStringLiteral("版數"), QStringLiteral("txt版數"), QStringLiteral("版　　數:"), 10, cap(1440, 1380),
                 {1440, 1380, 1335, h});
    addCaption(QStringLiteral("lbl方式"), QStringLiteral("方　　式:"), cap(4260, 1380));
    cbo方式1 = phraseCombo(panel, "cbo方式1", {4260, 1380, 4515, 360});
    addField(keptField("方式1", cbo方式1));
    // Lies on the same spot as cbo方式1 and stays hidden, yet is registered as a field for its own
    // column 方式2.
    cbo方式2 = phraseCombo(panel, "cbo方式2", {4260, 1380, 4515, 360});
    cbo方式2->hide();
    addField(keptField("方式2", cbo方式2));
    person("晒版人員", "晒版人員:", 1380, "晒版代號", "txt晒版代號", "scmd晒版代號");

    addTextField(QStringLiteral("顏色"), QStringLiteral("txt顏色"), QStringLiteral("顏　　色:"), 20, cap(1440, 1920),
                 {1440, 1920, 1335, h});
    addRemarkBox(cap(4260, 1920), {4260, 1920, 7215, h});
    addLinesGrid({300, 2580, 11175, 3285}, {1560, 6000, 1200, 525}, {300, 6000, 1200, 525});
    fitLinesGrid({2, 3}); // 印件名稱 and the text after it
    paintHeader();
    fitWindowHeight(RecordForm::spec().size.height());

    lines().jobLookup = [this](int row) { return chooseJob(row, fml明細->cellText(row, 工單單號)); };
    // A typed number is first looked up directly, and only when that finds no job does the chooser
    // open with the typed text. False tells the grid that no job was settled.
    lines().jobEdited = [this](int row, const QString& text) {
        const orvane::LookupRow job = orvane::FindJobByNumber(orvane::lookups::打樣外發, text);
        if (!TrimBlanks(job[0]).isEmpty()) {
            FillJob(row, job);
            return true;
        }
        return chooseJob(row, text);
    };
}

// Runs the job chooser modally, starting from the key. Closing it without a choice leaves entry 0
// of the result empty, and the row is then not touched.
bool frmProofout::chooseJob(int row, const QString& key)
{
    frm製版輔助視窗_打樣外發 w(key, this);
    ui::execModal(w);
    if (TrimBlanks(w.result()[0]).isEmpty())
        return false;
    FillJob(row, w.result());
    return true;
}

// Fills a row in two stages: number, name and paper from the job already found, then the colours
// and 結案 from the job's first plate line, read here. If that read fails or finds no line, the
// first three cells stay filled and the rest are not written.
void frmProofout::FillJob(int row, const orvane::LookupRow& found)
{
    const orvane::LookupRow& job = found;
    grid::SheetGrid* g = fml明細;
    g->setCellText(row, 工單單號, TrimBlanks(job[0]));
    g->setCellText(row, 印件名稱, TrimBlanks(job[3]));
    // Entry 5 wins when it is not blank; otherwise entry 4 is the paper.
    g->setCellText(row, 紙張, TrimBlanks(job[5]).isEmpty() ? TrimBlanks(job[4]) : TrimBlanks(job[5]));
    orvane::LookupRow plate;
    // The error is carried out of the block so that the wait cursor and the connection are gone
    // before the message box waits for the user.
    std::optional<db::Error> failure;
    {
        ui::WaitCursor wait;
        try {
            db::Connection conn = db::Connection::open(orvane::ctx.ConnectionString);
            plate = FindFirstPlateLine(conn, job[0]);
        } catch (const db::Error& e) {
            failure = e;
        }
    }
    if (failure) {
        orvane::showError(*failure, ui::Critical, QStringLiteral("依工單單號取得製版明細錯誤"));
        return;
    }
    if (TrimBlanks(plate[0]).isEmpty())
        return;
    g->setCellText(row, 正色, plate[1]);
    g->setCellText(row, 反色, plate[2]);
    g->setCellText(row, 特色, plate[3]);
    // Reached only when a first plate line exists; postLine turns this "Y" into the flag it posts.
    g->setCellText(row, 結案, QStringLiteral("Y"));
}

// Only two of the three combos get a phrase list; the hidden cbo方式2 has none.
void frmProofout::beforeFirstMode()
{
    orvane::FillPhraseCombo(QStringLiteral("2-紙類"), cbo紙類);
    orvane::FillPhraseCombo(QStringLiteral("1-打樣方式"), cbo方式1);
}

void frmProofout::setAddDefaults()
{
    OutsourcingForm::setAddDefaults();
    // setEditText replaces the text alone, so the phrase lists loaded earlier remain.
    for (QComboBox* c : {cbo紙類, cbo方式1, cbo方式2})
        c->setEditText(QString());
}

// Runs after the base form's own preparation and checks both people by their hidden codes. Typing
// "Wang" over a settled name empties the code; if no employee is chosen before the save, the name
// is emptied as well.
void frmProofout::prepareSave()
{
    OutsourcingForm::prepareSave();
    // A name typed and never settled is not stored.
    for (const char* pair : {"員工", "晒版"}) {
        // Compares the characters, not the pointers, as equal literals need not share an address.
        const bool staff = qstrcmp(pair, "員工") == 0;
        QLineEdit* code = txt(staff ? QStringLiteral("員工代號") : QStringLiteral("晒版代號"));
        QLineEdit* name = txt(staff ? QStringLiteral("員工姓名") : QStringLiteral("晒版人員"));
        if (TrimBlanks(code->text()).isEmpty())
            name->clear();
    }
}

// Enter in either name box settles the employee from the typed text. Those two cases return
// without asking the base handler; every other key goes on to it.
bool frmProofout::handleKey(ui::KeyDown& k)
{
    if (k.key == Qt::Key_Return || k.key == Qt::Key_Enter) {
        QWidget* f = focusWidget();
        if (f == txt(QStringLiteral("員工姓名"))) {
            orvane::ChooseBuyerByEnter({txt(QStringLiteral("員工姓名")), txt(QStringLiteral("員工代號"))}, this);
            return false; // Enter then moves on
        }
        if (f == txt(QStringLiteral("晒版人員"))) {
            orvane::ChooseBuyerByEnter({txt(QStringLiteral("晒版人員")), txt(QStringLiteral("晒版代號"))}, this);
            return false;
        }
    }
    return OutsourcingForm::handleKey(k);
}

// The line's values count from 0 and the constants from 1, hence the minus one. The flag passed is
// true only for Posting::Flag on a line whose 結案 is "Y"; a blank mark, or any other posting,
// passes false.
void frmProofout::postLine(db::Connection& conn, const QStringList& line, Posting p)
{
    orvane::PostStepLine(conn, orvane::kinds::打樣, TrimBlanks(line.value(工單單號 - 1)),
                         p == Posting::Flag && TrimBlanks(line.value(結案 - 1)) == u"Y");
}

} // namespace proofout
