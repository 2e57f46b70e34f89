/*
 * Shows the items of a supplier's NF-e above the lines of the purchase entry and lets the user
 * type, for each line, the item number and CFOP that tie the two. The first show loads the XML
 * into m_def, which holds the data; the grids are only drawn from it. An edit goes from the cell
 * to m_def.SalvaLinha and the whole entry grid is then drawn again, with m_preenchendo keeping
 * that drawing from being taken for another edit. A second, small window holds an access key in a
 * read-only box.
 */
#include "stock/FrmDefinirXMLEntrada.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "stock/PaginasNFeCompra.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmDefinirXMLEntrada);
REGISTRA_JANELA(TFrmChaveNf);

namespace {
// The two columns the user can edit, which must stay the first ones: linhaEditada ignores whatever
// comes after kColCfop and mostraEntrada starts the read-only values at column 2.
enum ColunaDefXml { kColNumItem, kColCfop };

QTableWidgetItem* celulaDefXml(const QString& t, bool editavel = false)
{
    auto* i = new QTableWidgetItem(t);
    if (!editavel)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}
QString numDefXml(double d, const char* formato = "#,##0.00") { return Texto::FormatFloat(QString::fromLatin1(formato), d); }
} // namespace

TFrmDefinirXMLEntrada::TFrmDefinirXMLEntrada(TDMPrincipal& principal, QWidget* pai)
    : QDialog(pai), m_p(principal), m_def(principal)
{
    setObjectName(QStringLiteral("FrmDefinirXMLEntrada"));
    setWindowTitle(s("DEFINIR/ALTERAR XML DA ENTRADA"));
    m_p.LigaPrevineFormHide(this);
    resize(1000, 680);
    Abas = cria<QTabWidget>(this, "Abas");
    auto* itens = new QWidget(Abas);
    auto* gx = new QGroupBox(s("ITENS NA NF-e"), itens);
    GradeXML = CriaGradeLeitura(gx, "GradeXML",
                                {s("Nº Item"), s("Qtde."), s("Un"), s("Código"), s("Descrição"), s("Unitário"), s("Desconto"),
                                 s("Custo Unitário"), s("NCM")});
    (new QVBoxLayout(gx))->addWidget(GradeXML);
    auto* ge = new QGroupBox(s("ITENS NA ENTRADA"), itens);
    GradeEntrada = cria<QTableWidget>(ge, "GradeEntrada");
    GradeEntrada->setColumnCount(9);
    GradeEntrada->setHorizontalHeaderLabels({s("Nº Item"), s("CFOP SPED"), s("Qtde."), s("Códígo"), s("Descrição"),
                                             s("Unitário"), s("Desconto"), s("Custo Unitário"), s("NCM")});
    GradeEntrada->verticalHeader()->hide();
    (new QVBoxLayout(ge))->addWidget(GradeEntrada);
    BtnConcluir = CriaBotao(itens, "BtnConcluir", s("Concluir"));
    auto* li = new QVBoxLayout(itens);
    li->addWidget(gx, 1);
    li->addWidget(ge, 1);
    auto* lb = new QHBoxLayout;
    lb->addStretch(1);
    lb->addWidget(BtnConcluir);
    li->addLayout(lb);
    Abas->addTab(itens, s("Itens da NF-e / Entrada"));
    (new QVBoxLayout(this))->addWidget(Abas);
    connect(BtnConcluir, &QPushButton::clicked, this, &TFrmDefinirXMLEntrada::Concluir);
    connect(GradeEntrada, &QTableWidget::cellChanged, this, &TFrmDefinirXMLEntrada::linhaEditada);
}

// Loading waits for the first show because iCodEntrada and sXML are set after construction. Later
// shows, or a show after a direct CarregaXML, don't load again.
void TFrmDefinirXMLEntrada::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_carregou) {
        m_carregou = true;
        CarregaXML();
    }
}

bool TFrmDefinirXMLEntrada::CarregaXML()
{
    m_carregou = true;
    // A refused XML closes the window before any page or grid is filled.
    if (!m_def.Carrega(iCodEntrada, sXML)) {
        reject();
        return false;
    }
    const TNFeCompra& n = m_def.NFe();
    sChaveNFE = n.sChave;
    // Only the first page belongs to this window; those of an earlier load go before
    // MontaPaginasNFeCompra adds new ones, or they would pile up.
    while (Abas->count() > 1)
        Abas->removeTab(1);
    MontaPaginasNFeCompra(Abas, n);
    GradeXML->setRowCount(static_cast<int>(n.itens.size()));
    for (int i = 0; i < n.itens.size(); ++i) {
        const TItemNFeCompra& it = n.itens[i];
        // Net value of the item, from which the unit cost comes: 10 units worth 100.00 with a
        // discount of 5.00 give 95.00 / 10 = 9.50.
        const double liq = (it.iValProd - it.iDesconto).Reais();
        const QStringList v{QString::number(it.iPosicao), numDefXml(it.dQtd, "#,##0.####"), it.sUnidade, it.sCodProd,
                            it.sDescricao, numDefXml(it.dValUni), numDefXml(it.iDesconto.Reais()),
                            numDefXml(Texto::Arredonda(liq / it.dQtd)), it.sNcm};
        for (int c = 0; c < v.size(); ++c)
            GradeXML->setItem(i, c, celulaDefXml(v[c]));
    }
    mostraEntrada();
    return true;
}

void TFrmDefinirXMLEntrada::mostraEntrada()
{
    // Every setItem emits cellChanged, so without this flag drawing the grid would save each line
    // back through linhaEditada.
    m_preenchendo = true;
    const auto& ls = m_def.Linhas();
    GradeEntrada->setRowCount(static_cast<int>(ls.size()));
    for (int i = 0; i < ls.size(); ++i) {
        const auto& l = ls[i];
        // A line not tied to an item has number 0 and shows blank; linhaEditada reads blank back
        // as 0.
        GradeEntrada->setItem(i, kColNumItem, celulaDefXml(l.iNumIteXml > 0 ? QString::number(l.iNumIteXml) : QString(), true));
        GradeEntrada->setItem(i, kColCfop, celulaDefXml(l.sCfop, true));
        const QStringList v{numDefXml(l.dQtd, "#,##0.##"), l.sCodPec, l.sDesIte, numDefXml(l.dValUni), numDefXml(l.dDesc),
                            numDefXml(l.dCustoUni), l.sNcm};
        for (int c = 0; c < v.size(); ++c)
            GradeEntrada->setItem(i, c + 2, celulaDefXml(v[c]));
    }
    m_preenchendo = false;
}

void TFrmDefinirXMLEntrada::linhaEditada(int linha, int coluna)
{
    if (m_preenchendo || linha < 0 || linha >= m_def.Linhas().size() || coluna > kColCfop)
        return;
    // A copy, so the line's code stays usable whatever saving does to the list.
    const auto l = m_def.Linhas()[linha];
    const QString tNum = GradeEntrada->item(linha, kColNumItem)->text().trimmed();
    bool ok = true;
    // Clearing the cell gives 0 and unties the line; "abc" fails the conversion and "-1" the sign
    // test, and both bring back the number m_def holds.
    const int num = tNum.isEmpty() ? 0 : tNum.toInt(&ok);
    if (!ok || num < 0) {
        m_p.Mensagens().Aviso(s("Número de item inválido."), kAviso);
        mostraEntrada();
        return;
    }
    const QString cfop = GradeEntrada->item(linha, kColCfop)->text();
    // Number and CFOP are saved together whichever was edited, so both are read from the grid.
    m_def.SalvaLinha(l.iCodIte, num, cfop);
    mostraEntrada();
}

void TFrmDefinirXMLEntrada::Concluir()
{
    // When the conclusion fails the window stays open with its lines as they are.
    if (m_def.Conclui())
        accept();
}

TFrmChaveNf::TFrmChaveNf(TDMPrincipal& principal, QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FrmChaveNf"));
    setWindowTitle(s("CHAVE DA NOTA DE ENTRADA"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    principal.LigaPrevineFormHide(this);
    MemoChave = cria<QPlainTextEdit>(this, "MemoChave");
    MemoChave->setReadOnly(true);
    (new QVBoxLayout(this))->addWidget(MemoChave);
    resize(420, 90);
}

QString TFrmChaveNf::Chave() const { return MemoChave->toPlainText(); }

// Appends instead of replacing: a second call leaves both texts, one per line, and Chave gives
// them together.
void TFrmChaveNf::DefineChave(const QString& sChave) { MemoChave->appendPlainText(sChave); }
