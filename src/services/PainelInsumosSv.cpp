#include "services/PainelInsumosSv.h"

#include "services/InsumosSv.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
} // namespace

TPainelInsumosSv::TPainelInsumosSv(TDMPrincipal& principal, QWidget* parent)
    : QWidget(parent), m_p(principal), m_logica(new TInsumosSv(principal, this))
{
    setObjectName(QStringLiteral("PainelInsumosSv"));
    m_logica->ServicoPendente = [this] { return ServicoPendente && ServicoPendente(); };
    m_logica->PesquisaInsumo = [this] {
        return Janelas::AbreEscolha(QStringLiteral("TFrmPesqInsumo"), m_p, window(), {{"bInclusao", true}});
    };
    m_logica->PedeTexto = [this](const QString& sPergunta, QString& sTexto) {
        bool ok = false;
        sTexto = QInputDialog::getText(this, sPergunta, sPergunta, QLineEdit::Normal, QString(), &ok);
        return ok;
    };
    m_logica->AposMudar = [this] {
        mostraLinhas();
        escondeTotal();
    };

    LblInfo = cria<QLabel>(this, "LblInfo");
    LblInfo->setText(s("Os insumos adicionados nessa grade serão adicionados automaticamente ao incluir o serviço na OS "
                       "ou ORÇAMENTO."));
    LblInfo->setWordWrap(true);

    (GrpServico = cria<QGroupBox>(this, "GrpServico"))->setTitle(s("SERVIÇO"));
    EdtNomeSv = cria<QLineEdit>(GrpServico, "EdtNomeSv");
    EdtNomeSv->setReadOnly(true);
    auto* layServico = new QHBoxLayout(GrpServico);
    layServico->addWidget(new QLabel(s("Descrição do Serviço"), GrpServico));
    layServico->addWidget(EdtNomeSv, 1);

    QryInsumos = new QStandardItemModel(0, 5, this);
    QryInsumos->setObjectName(QStringLiteral("QryInsumos"));
    QryInsumos->setHorizontalHeaderLabels({s("Qtde."), s("Un."), s("Cód.\nLoja"), s("Cód.\nFabricante"),
                                           s("Descrição do insumo")});
    DbGridInsumos = cria<QTableView>(this, "DbGridInsumos");
    DbGridInsumos->setModel(QryInsumos);
    DbGridInsumos->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridInsumos->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGridInsumos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridInsumos->verticalHeader()->hide();
    DbGridInsumos->horizontalHeader()->setStretchLastSection(true);

    (btnAdicionaInsumo = cria<QPushButton>(this, "btnAdicionaInsumo"))->setText(s("Adicionar do cadastro"));
    (btnAddInsumoAvulso = cria<QPushButton>(this, "btnAddInsumoAvulso"))->setText(s("Adicionar avulso"));
    (btnAlteraQtd = cria<QPushButton>(this, "btnAlteraQtd"))->setText(s("Alterar Quantidade"));
    (BtnApagarInsumo = cria<QPushButton>(this, "BtnApagarInsumo"))->setText(s("Apagar"));
    (btnMostraTotalInsumos = cria<QPushButton>(this, "btnMostraTotalInsumos"))->setText(s("Mostrar total em insumos"));
    for (QPushButton* b : {btnAdicionaInsumo, btnAddInsumoAvulso, btnAlteraQtd, BtnApagarInsumo, btnMostraTotalInsumos})
        b->setAutoDefault(false);
    EdtTotInsumos = cria<QLineEdit>(this, "EdtTotInsumos");
    EdtTotInsumos->setReadOnly(true);
    EdtTotInsumos->setAlignment(Qt::AlignRight);
    EdtTotInsumos->setText(QStringLiteral("0,00"));
    lblInfoTotal = cria<QLabel>(this, "lblInfoTotal");
    lblInfoTotal->setText(s("Os insumos avulsos não são somados ao total."));
    lblInfoTotal->setVisible(false);

    connect(btnAdicionaInsumo, &QPushButton::clicked, this, &TPainelInsumosSv::btnAdicionaInsumoClick);
    connect(btnAddInsumoAvulso, &QPushButton::clicked, this, &TPainelInsumosSv::btnAddInsumoAvulsoClick);
    connect(btnAlteraQtd, &QPushButton::clicked, this, &TPainelInsumosSv::btnAlteraQtdClick);
    connect(BtnApagarInsumo, &QPushButton::clicked, this, &TPainelInsumosSv::BtnApagarInsumoClick);
    connect(btnMostraTotalInsumos, &QPushButton::clicked, this, &TPainelInsumosSv::btnMostraTotalInsumosClick);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnAdicionaInsumo);
    botoes->addWidget(btnAddInsumoAvulso);
    botoes->addWidget(btnAlteraQtd);
    botoes->addWidget(BtnApagarInsumo);
    botoes->addStretch(1);
    auto* total = new QHBoxLayout;
    total->addWidget(lblInfoTotal);
    total->addStretch(1);
    total->addWidget(btnMostraTotalInsumos);
    total->addWidget(EdtTotInsumos);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(LblInfo);
    raiz->addWidget(GrpServico);
    raiz->addLayout(botoes);
    raiz->addWidget(DbGridInsumos, 1);
    raiz->addLayout(total);
}

void TPainelInsumosSv::Carrega(int iCodSv, const QString& sNomeSv)
{
    EdtNomeSv->setText(iCodSv > 0 ? sNomeSv : QString());
    TentaCadastro(m_p, [&] { m_logica->Carrega(iCodSv); });
    mostraLinhas();
    escondeTotal();
}

void TPainelInsumosSv::mostraLinhas()
{
    const int atual = linhaAtual();
    QryInsumos->removeRows(0, QryInsumos->rowCount());
    for (const TInsumosSv::TLinha& l : m_logica->Linhas()) {
        QList<QStandardItem*> itens{new QStandardItem(Texto::FormatFloat(QStringLiteral("#0.00"), l.dQtd)),
                                    new QStandardItem(l.sUnid), new QStandardItem(l.sCodigo),
                                    new QStandardItem(l.sCodFab), new QStandardItem(l.sDescricao)};
        itens.first()->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QryInsumos->appendRow(itens);
    }
    if (QryInsumos->rowCount() > 0)
        DbGridInsumos->setCurrentIndex(QryInsumos->index(qBound(0, atual, QryInsumos->rowCount() - 1), 0));
}

void TPainelInsumosSv::escondeTotal()
{
    lblInfoTotal->setVisible(false);
    btnMostraTotalInsumos->setVisible(true);
}

int TPainelInsumosSv::linhaAtual() const
{
    const QModelIndex i = DbGridInsumos->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TPainelInsumosSv::btnAdicionaInsumoClick()
{
    TentaCadastro(m_p, [&] { m_logica->AdicionaDoCadastro(); });
}

void TPainelInsumosSv::btnAddInsumoAvulsoClick()
{
    TentaCadastro(m_p, [&] { m_logica->AdicionaAvulso(); });
}

void TPainelInsumosSv::btnAlteraQtdClick()
{
    TentaCadastro(m_p, [&] { m_logica->AlteraQtd(linhaAtual()); });
}

void TPainelInsumosSv::BtnApagarInsumoClick()
{
    TentaCadastro(m_p, [&] { m_logica->Apaga(linhaAtual()); });
}

void TPainelInsumosSv::btnMostraTotalInsumosClick()
{
    double total = 0;
    if (!TentaCadastro(m_p, [&] { total = m_logica->TotalInsumos(); }))
        return;
    EdtTotInsumos->setText(Texto::FormatFloat(QStringLiteral("#,##0.00"), total));
    btnMostraTotalInsumos->setVisible(false);
    lblInfoTotal->setVisible(true);
}
