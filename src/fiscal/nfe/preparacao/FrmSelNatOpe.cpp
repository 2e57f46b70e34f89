#include "fiscal/nfe/preparacao/FrmSelNatOpe.h"

#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "ui/FrmCadastro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

REGISTRA_JANELA(TFrmSelNatOpe);

TFrmSelNatOpe::TFrmSelNatOpe(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Logica(principal), m_p(principal)
{
    setObjectName(s("FrmSelNatOpe"));
    setWindowTitle(s("SELECIONAR NATUREZA DA OPERAÇÃO"));
    m_p.LigaPrevineFormHide(this);

    EdtPesquisa = cria<QLineEdit>(this, "EdtPesquisa");
    Modelo = new TModeloCadastro(Logica.Cadastro(), {{s("CM_DES_NAT"), s("DESCRIÇÃO")}}, this);
    GridNat = cria<QTableView>(this, "GridNat");
    GridNat->setModel(Modelo);
    GridNat->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridNat->setSelectionMode(QAbstractItemView::SingleSelection);
    GridNat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridNat->verticalHeader()->hide();
    GridNat->horizontalHeader()->setStretchLastSection(true);
    BtnUtilizar = CriaBotao(this, "BtnUtilizar", s("Utilizar"));
    BtnCadNatOp = CriaBotao(this, "BtnCadNatOp", s("Cadastro de Nat. Op."));

    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(s("Pesquisar:"), this));
    busca->addWidget(EdtPesquisa, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnCadNatOp);
    botoes->addStretch();
    botoes->addWidget(BtnUtilizar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(busca);
    lay->addWidget(GridNat, 1);
    lay->addLayout(botoes);
    resize(560, 420);

    connect(EdtPesquisa, &QLineEdit::textChanged, this, &TFrmSelNatOpe::Pesquisa);
    connect(GridNat, &QAbstractItemView::doubleClicked, this, &TFrmSelNatOpe::BtnUtilizarClick);
    LigaEnterNaGrade(GridNat, [this] { BtnUtilizarClick(); });
    connect(BtnUtilizar, &QPushButton::clicked, this, &TFrmSelNatOpe::BtnUtilizarClick);
    connect(BtnCadNatOp, &QPushButton::clicked, this, &TFrmSelNatOpe::BtnCadNatOpClick);
    carrega();
}

void TFrmSelNatOpe::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    TrazAFrenteDepois(this, 100);
}

void TFrmSelNatOpe::carrega()
{
    TentaCadastro(m_p, [this] { Logica.Cadastro().Abre(); });
    if (!Logica.Cadastro().Vazio())
        GridNat->setCurrentIndex(Modelo->index(std::max(0, Logica.Cadastro().Atual()), 0));
}

void TFrmSelNatOpe::Pesquisa(const QString& sTexto)
{
    // The first nature (in the list's order) that starts with what was typed.
    const QString t = sTexto.trimmed().toUpper();
    if (t.isEmpty())
        return;
    TCadastro& cad = Logica.Cadastro();
    for (int i = 0; i < cad.QuantidadeGravada(); ++i)
        if (cad.ValorEm(i, s("CM_DES_NAT")).toString().toUpper().startsWith(t)) {
            GridNat->setCurrentIndex(Modelo->index(i, 0));
            return;
        }
}

void TFrmSelNatOpe::BtnUtilizarClick()
{
    const QModelIndex i = GridNat->currentIndex();
    TCadastro& cad = Logica.Cadastro();
    cad.Posiciona(i.isValid() ? i.row() : -1);
    const QString sNat = Logica.Seleciona();
    if (sNat.isEmpty())
        return;
    m_natureza = sNat;
    accept();
}

void TFrmSelNatOpe::BtnCadNatOpClick()
{
    Janelas::AbreModalEsmaecido(s("TFrmCadNatOp"), m_p, this);
    carrega();
}
