/*
 * Lists the places held by Selecao, whose model feeds the grid, and turns the current row into the
 * opener's choice. The opener fills the public properties after construction, so the constructor
 * only builds widgets and the query waits for the first showEvent. Novo, Alterar and Excluir each
 * end in Carrega, so the grid is read again after them; BtnSelecionarClick ends the window
 * instead.
 */
#include "fiscal/nfe/preparacao/FrmSelLocalEntregaRetira.h"

#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "ui/Grades.h"
#include "ui/ModeloConsulta.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelLocalEntregaRetira);

TFrmSelLocalEntregaRetira::TFrmSelLocalEntregaRetira(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Selecao(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelLocalEntregaRetira"));
    setWindowTitle(s("SELECIONAR LOCAL"));
    m_p.LigaPrevineFormHide(this);

    GridLocais = cria<QTableView>(this, "GridLocais");
    GridLocais->setModel(&Selecao.Modelo());
    GridLocais->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridLocais->setSelectionMode(QAbstractItemView::SingleSelection);
    GridLocais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridLocais->verticalHeader()->hide();
    const QString dica = s("Duplo clique ou tecle enter sobre um \"LOCAL\" na grade para selecionar.");
    GridLocais->setToolTip(dica);
    LblDica = new QLabel(dica, this);
    LblDica->setObjectName(QStringLiteral("LblDica"));
    BtnNovo = CriaBotao(this, "BtnNovo", s("Novo"));
    BtnAlterar = CriaBotao(this, "BtnAlterar", s("Alterar"));
    BtnExcluir = CriaBotao(this, "BtnExcluir", s("Excluir "));
    BtnSelecionar = CriaBotao(this, "BtnSelecionar", s("Selecionar"));

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnNovo);
    botoes->addWidget(BtnAlterar);
    botoes->addWidget(BtnExcluir);
    botoes->addStretch(1);
    botoes->addWidget(BtnSelecionar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GridLocais, 1);
    lay->addWidget(LblDica);
    lay->addLayout(botoes);
    resize(900, 420);

    connect(GridLocais, &QAbstractItemView::doubleClicked, this, &TFrmSelLocalEntregaRetira::BtnSelecionarClick);
    LigaEnterNaGrade(GridLocais, [this] { BtnSelecionarClick(); });
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmSelLocalEntregaRetira::BtnNovoClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmSelLocalEntregaRetira::BtnAlterarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmSelLocalEntregaRetira::BtnExcluirClick);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelLocalEntregaRetira::BtnSelecionarClick);
}

// m_mostrada limits the load to the first show: a later show event, such as a restore after
// minimising, neither queries again nor moves the current row.
void TFrmSelLocalEntregaRetira::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    // The opener's properties are set by now.
    Carrega();
    LarguraPelosTitulos(GridLocais, s("Logradouro"));
    TrazAFrenteDepois(this, 100);
}

void TFrmSelLocalEntregaRetira::Carrega()
{
    TentaCadastro(m_p, [this] { Selecao.Carrega(bLocRetirada, icodCli, iCodFor); });
    // The columns are hidden as a range, so those from ColCodigo to ColCodFor must stay
    // consecutive in the enum.
    for (int c = TSelLocaisNFe::ColCodigo; c <= TSelLocaisNFe::ColCodFor; ++c)
        GridLocais->hideColumn(c);
    // After a reload the first row is current, not the one just edited.
    if (Selecao.Linhas() > 0)
        GridLocais->setCurrentIndex(Selecao.Modelo().index(0, TSelLocaisNFe::ColUF));
}

// Gives -1 with no current row. BtnSelecionarClick and BtnExcluirClick hand that on to Selecao
// untested, while BtnAlterarClick filters it through TemLinha.
int TFrmSelLocalEntregaRetira::linhaAtual() const
{
    const QModelIndex i = GridLocais->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// The name is resolved at run time, so the compiler does not notice if it stops matching the
// class.
QString TFrmSelLocalEntregaRetira::classeCadastro() const
{
    return bLocRetirada ? QStringLiteral("TFrmCadLocRetirada") : QStringLiteral("TFrmCadLocEntrega");
}

void TFrmSelLocalEntregaRetira::BtnSelecionarClick()
{
    if (Selecao.Seleciona(linhaAtual()))
        accept();
}

// With icodCli 7 and iCodFor 0, a delivery place is opened with iCod -1, iCodCli 7 and iCodFor 0;
// a pick-up place gets iCod alone.
void TFrmSelLocalEntregaRetira::BtnNovoClick()
{
    Janelas::Propriedades p{{"iCod", -1}};
    if (!bLocRetirada)
        p << qMakePair("iCodCli", QVariant(icodCli)) << qMakePair("iCodFor", QVariant(iCodFor));
    Janelas::AbreModalEsmaecido(classeCadastro(), m_p, this, p);
    Carrega();
}

void TFrmSelLocalEntregaRetira::BtnAlterarClick()
{
    const int linha = linhaAtual();
    if (!Selecao.TemLinha(linha))
        return;
    Janelas::Propriedades p{{"iCod", Selecao.Codigo(linha)}};
    // The party comes from the row itself, not from the opener's properties as in BtnNovoClick.
    if (!bLocRetirada)
        p << qMakePair("iCodCli", QVariant(Selecao.CodCli(linha))) << qMakePair("iCodFor", QVariant(Selecao.CodFor(linha)));
    Janelas::AbreModalEsmaecido(classeCadastro(), m_p, this, p);
    Carrega();
}

void TFrmSelLocalEntregaRetira::BtnExcluirClick()
{
    TentaCadastro(m_p, [this] { Selecao.Exclui(linhaAtual()); });
    Carrega();
}
