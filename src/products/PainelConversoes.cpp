#include "products/PainelConversoes.h"

#include "products/Conversoes.h"
#include "products/PainelCodigosFornec.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
} // namespace

TPainelConversoes::TPainelConversoes(TDMPrincipal& principal, QWidget* parent)
    : QWidget(parent), m_p(principal), m_logica(new TConversoes(principal, this))
{
    setObjectName(QStringLiteral("PainelConversoes"));
    m_logica->ProdutoEmInsercao = [this] { return ProdutoEmInsercao && ProdutoEmInsercao(); };
    auto* raiz = new QVBoxLayout(this);
    GrpFatorConv = cria<QGroupBox>(this, "GrpFatorConv");
    GrpFatorConv->setTitle(s("ENTRADA - FATORES DE CONVERSÃO"));
    raiz->addWidget(GrpFatorConv);
    auto* lay = new QVBoxLayout(GrpFatorConv);

    dbGridFatorConv = cria<TGradeCadastro>(GrpFatorConv, "dbGridFatorConv");
    QryFatorConv = new TModeloListaProduto(m_logica->Cadastro(),
                                           {{QStringLiteral("CM_UNI_DAD_CMP"), s("Unidade de entrada")},
                                            {QStringLiteral("CM_FAT_CONV"), s("Conversão - Fator")},
                                            {QStringLiteral("CM_QTD_CONV"), s("Conversão - Por")}},
                                           {QStringLiteral("CM_UNI_DAD_CMP"), QStringLiteral("CM_FAT_CONV"), QStringLiteral("CM_QTD_CONV")},
                                           this);
    QryFatorConv->setObjectName(QStringLiteral("QryFatorConv"));
    QryFatorConv->Texto.insert(QStringLiteral("CM_FAT_CONV"), [this](int linha) {
        return TConversoes::TextoFator(m_logica->Cadastro().ValorEm(linha, QStringLiteral("CM_FAT_CONV")).toString());
    });
    QryFatorConv->Converte.insert(QStringLiteral("CM_FAT_CONV"),
                                  [](const QVariant& v) { return QVariant(TConversoes::FatorDoTexto(v.toString())); });
    QryFatorConv->Texto.insert(QStringLiteral("CM_QTD_CONV"), [this](int linha) {
        const QVariant v = m_logica->Cadastro().ValorEm(linha, QStringLiteral("CM_QTD_CONV"));
        bool ok = false;
        const double d = v.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? Texto::FormatFloat(QStringLiteral("#,##0.00"), d) : v.toString();
    });
    QryFatorConv->LigaGrade(dbGridFatorConv, [this] { ajustaBotoes(); });
    auto* unidade = new TDelegadoLista(dbGridFatorConv);
    unidade->iTamanho = 2;
    unidade->bMaiusculas = true;
    dbGridFatorConv->setItemDelegateForColumn(0, unidade);
    auto* fator = new TDelegadoLista(dbGridFatorConv);
    fator->itens = {QStringLiteral("Multiplicar"), QStringLiteral("Dividir")};
    dbGridFatorConv->setItemDelegateForColumn(1, fator);
    lay->addWidget(dbGridFatorConv);

    auto* botoes = new QHBoxLayout;
    btnNovoConv = cria<QPushButton>(GrpFatorConv, "btnNovoConv");
    btnNovoConv->setText(s("Novo"));
    BtnSalvaConv = cria<QPushButton>(GrpFatorConv, "BtnSalvaConv");
    BtnSalvaConv->setText(s("Salvar"));
    btnCancelConv = cria<QPushButton>(GrpFatorConv, "btnCancelConv");
    btnCancelConv->setText(s("Cancelar"));
    BtnApagaConv = cria<QPushButton>(GrpFatorConv, "BtnApagaConv");
    BtnApagaConv->setText(s("Apagar"));
    for (QPushButton* b : {btnNovoConv, BtnSalvaConv, btnCancelConv, BtnApagaConv})
        botoes->addWidget(b);
    botoes->addStretch();
    lay->addLayout(botoes);

    connect(btnNovoConv, &QPushButton::clicked, this, &TPainelConversoes::btnNovoConvClick);
    connect(BtnSalvaConv, &QPushButton::clicked, this, &TPainelConversoes::BtnSalvaConvClick);
    connect(btnCancelConv, &QPushButton::clicked, this, &TPainelConversoes::btnCancelConvClick);
    connect(BtnApagaConv, &QPushButton::clicked, this, &TPainelConversoes::BtnApagaConvClick);
    connect(dbGridFatorConv, &TGradeCadastro::PedeNovo, this, &TPainelConversoes::btnNovoConvClick);
    Carrega(0);
}

void TPainelConversoes::Carrega(int iCodEst)
{
    TentaCadastro(m_p, [&] { m_logica->Carrega(iCodEst); });
    ajustaBotoes();
}

bool TPainelConversoes::Pendente() const
{
    return m_logica->Pendente();
}

bool TPainelConversoes::VerificaSalvar()
{
    dbGridFatorConv->ConfirmaEdicao();
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_logica->VerificaSalvar(); });
    if (!ok)
        emit PedeFoco();
    return ok;
}

void TPainelConversoes::ajustaBotoes()
{
    const bool pendente = m_logica->Pendente();
    btnNovoConv->setEnabled(!pendente);
    BtnSalvaConv->setEnabled(pendente);
    btnCancelConv->setEnabled(pendente);
    BtnApagaConv->setEnabled(!pendente);
}

void TPainelConversoes::btnNovoConvClick()
{
    TentaCadastro(m_p, [&] {
        if (m_logica->Novo())
            QryFatorConv->FocaAtual(dbGridFatorConv);
    });
}

void TPainelConversoes::BtnSalvaConvClick()
{
    dbGridFatorConv->ConfirmaEdicao();
    bool ok = true;
    TentaCadastro(m_p, [&] { ok = m_logica->Salva(); });
    if (!ok) {
        emit PedeFoco();
        dbGridFatorConv->setFocus();
    }
}

void TPainelConversoes::btnCancelConvClick()
{
    TentaCadastro(m_p, [&] { m_logica->Cancela(); });
}

void TPainelConversoes::BtnApagaConvClick()
{
    TentaCadastro(m_p, [&] { m_logica->Apaga(); });
}
