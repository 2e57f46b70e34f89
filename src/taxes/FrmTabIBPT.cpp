#include "taxes/FrmTabIBPT.h"

#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "ui/Grades.h"
#include "ui/ModeloConsulta.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmTabIBPT);

namespace {
// A share as "#0.00".
class TDelegadoTaxaFrmTabIBPT : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& v, const QLocale&) const override
    {
        return v.isNull() ? QString() : Texto::FormatFloat(QStringLiteral("#0.00"), v.toDouble());
    }
};
} // namespace

TFrmTabIBPT::TFrmTabIBPT(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_tab(principal)
{
    setObjectName(s("FrmTabIBPT"));
    setWindowTitle(s("TABELA IBPT -  NCM x % APROXIMADA DE TRIBUTOS"));
    m_p.LigaPrevineFormHide(this);

    QryIBPT = new TModeloConsulta(this);
    DBGrid1 = CriaGradeLista(this, "DBGrid1", QryIBPT);
    DBGrid1->setHorizontalHeader(new TCabecalhoGrupos({{3, 3, s("% Aproximada de Tributos")}}, DBGrid1));
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    auto* delegado = new TDelegadoTaxaFrmTabIBPT(DBGrid1);
    for (int c = 3; c < 6; ++c)
        DBGrid1->setItemDelegateForColumn(c, delegado);

    auto* lblPesquisa = new QLabel(s("Pesquisar"), this);
    EdtPesquisa = cria<QLineEdit>(this, "EdtPesquisa");
    EdtPesquisa->setPlaceholderText(s("<enter>"));
    lblPesquisa->setBuddy(EdtPesquisa);
    BtnCarregar = CriaBotao(this, "BtnCarregar", s("Carregar *.csv IBPT"));
    BtnCarregar->setAutoDefault(false);
    LblAtencao = cria<QLabel>(this, "LblAtencao");
    LblAtencao->setText(s("<b>ATENÇÃO! </b>A tabela da Zavor não leva em conta as exceções."));

    auto* topo = new QHBoxLayout;
    topo->addWidget(lblPesquisa);
    topo->addWidget(EdtPesquisa, 1);
    topo->addWidget(BtnCarregar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(DBGrid1, 1);
    lay->addWidget(LblAtencao);
    resize(900, 560);
    m_p.Maximiza(this);

    connect(EdtPesquisa, &QLineEdit::returnPressed, this, &TFrmTabIBPT::Filtra);
    connect(BtnCarregar, &QPushButton::clicked, this, &TFrmTabIBPT::BtnCarregarClick);
}

void TFrmTabIBPT::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        Filtra();
}

void TFrmTabIBPT::Filtra()
{
    QVariantList valores;
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(TTabIBPT::Consulta(EdtPesquisa->text(), valores));
    for (const QVariant& v : valores)
        q.addBindValue(v);
    q.exec();
    QryIBPT->setQuery(std::move(q));
    // The statement gives the grid's columns in their order.
    const char* titulos[] = {"NCM", "Descrição", "Versão", "Nacional", "Importada", "Estadual"};
    for (int c = 0; c < 6; ++c)
        QryIBPT->setHeaderData(c, Qt::Horizontal, s(titulos[c]));
}

void TFrmTabIBPT::BtnCarregarClick()
{
    QFileDialog OpenDialog1(this, s("Selecione a tabela do IBPT"));
    OpenDialog1.setObjectName(s("OpenDialog1"));
    OpenDialog1.setFileMode(QFileDialog::ExistingFile);
    OpenDialog1.setNameFilter(s("Arquivo CSV (*.csv)"));
    if (OpenDialog1.exec() != QDialog::Accepted || OpenDialog1.selectedFiles().isEmpty())
        return;
    CarregaArquivo(OpenDialog1.selectedFiles().constFirst());
}

bool TFrmTabIBPT::CarregaArquivo(const QString& sArquivo)
{
    // The grid keeps what it shows; the next search shows the table loaded.
    return m_tab.Carrega(sArquivo);
}
