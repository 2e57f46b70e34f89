#include "products/PainelEquivalentes.h"

#include "products/Equivalentes.h"
#include "products/PainelCodigosFornec.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
} // namespace

TPainelEquivalentes::TPainelEquivalentes(TDMPrincipal& principal, QWidget* parent)
    : QWidget(parent), m_p(principal), m_logica(new TEquivalentes(principal, this))
{
    setObjectName(QStringLiteral("PainelEquivalentes"));
    m_logica->ProdutoEmInsercao = [this] { return ProdutoEmInsercao && ProdutoEmInsercao(); };
    auto* lay = new QVBoxLayout(this);
    dbGridCodEqv = cria<TGradeCadastro>(this, "dbGridCodEqv");
    QryCodEqv = new TModeloListaProduto(m_logica->Cadastro(), {{QStringLiteral("CM_COD_EQV"), s("Códigos equivalentes")}},
                                        {QStringLiteral("CM_COD_EQV")}, this);
    QryCodEqv->setObjectName(QStringLiteral("QryCodEqv"));
    QryCodEqv->Converte.insert(QStringLiteral("CM_COD_EQV"),
                               [](const QVariant& v) { return QVariant(TEquivalentes::MaiusculasAZ(v.toString())); });
    QryCodEqv->LigaGrade(dbGridCodEqv, [this] { ajustaBotoes(); });
    auto* delegado = new TDelegadoLista(dbGridCodEqv);
    delegado->iTamanho = 100;
    delegado->bMaiusculasAZ = true;
    dbGridCodEqv->setItemDelegateForColumn(0, delegado);
    lay->addWidget(dbGridCodEqv);

    auto* botoes = new QHBoxLayout;
    btnNovoCodEqv = cria<QPushButton>(this, "btnNovoCodEqv");
    btnNovoCodEqv->setText(s("Novo"));
    btnSalvaCodEqv = cria<QPushButton>(this, "btnSalvaCodEqv");
    btnSalvaCodEqv->setText(s("Salvar"));
    btnCencelaCodEqv = cria<QPushButton>(this, "btnCencelaCodEqv");
    btnCencelaCodEqv->setText(s("Cancelar"));
    btnExcluiCodEqv = cria<QPushButton>(this, "btnExcluiCodEqv");
    btnExcluiCodEqv->setText(s("Excluir"));
    for (QPushButton* b : {btnNovoCodEqv, btnSalvaCodEqv, btnCencelaCodEqv, btnExcluiCodEqv})
        botoes->addWidget(b);
    botoes->addStretch();
    lay->addLayout(botoes);

    connect(btnNovoCodEqv, &QPushButton::clicked, this, &TPainelEquivalentes::btnNovoCodEqvClick);
    connect(btnSalvaCodEqv, &QPushButton::clicked, this, &TPainelEquivalentes::btnSalvaCodEqvClick);
    connect(btnCencelaCodEqv, &QPushButton::clicked, this, &TPainelEquivalentes::btnCencelaCodEqvClick);
    connect(btnExcluiCodEqv, &QPushButton::clicked, this, &TPainelEquivalentes::btnExcluiCodEqvClick);
    connect(dbGridCodEqv, &TGradeCadastro::PedeNovo, this, &TPainelEquivalentes::btnNovoCodEqvClick);
    Carrega(0);
}

void TPainelEquivalentes::Carrega(int iCodEst)
{
    TentaCadastro(m_p, [&] { m_logica->Carrega(iCodEst); });
    ajustaBotoes();
}

bool TPainelEquivalentes::Pendente() const
{
    return m_logica->Pendente();
}

bool TPainelEquivalentes::VerificaSalvar()
{
    dbGridCodEqv->ConfirmaEdicao();
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_logica->VerificaSalvar(); });
    if (!ok)
        emit PedeFoco();
    return ok;
}

void TPainelEquivalentes::ajustaBotoes()
{
    const bool pendente = m_logica->Pendente();
    btnSalvaCodEqv->setEnabled(pendente);
    btnCencelaCodEqv->setEnabled(pendente);
}

void TPainelEquivalentes::btnNovoCodEqvClick()
{
    TentaCadastro(m_p, [&] {
        if (m_logica->Novo())
            QryCodEqv->FocaAtual(dbGridCodEqv);
    });
}

void TPainelEquivalentes::btnSalvaCodEqvClick()
{
    dbGridCodEqv->ConfirmaEdicao();
    bool ok = true;
    TentaCadastro(m_p, [&] { ok = m_logica->Salva(); });
    if (!ok) {
        emit PedeFoco();
        dbGridCodEqv->setFocus();
    }
}

void TPainelEquivalentes::btnCencelaCodEqvClick()
{
    TentaCadastro(m_p, [&] { m_logica->Cancela(); });
}

void TPainelEquivalentes::btnExcluiCodEqvClick()
{
    TentaCadastro(m_p, [&] { m_logica->Exclui(); });
}
