#include "cash/GrupoCaixa.h"

#include "database/Sql.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

TGrupoCaixa::TGrupoCaixa(TDMPrincipal& principal, QWidget* parent) : QGroupBox(parent), m_p(principal)
{
    setObjectName(QStringLiteral("GrpCaixa"));
    setTitle(s("CAIXA"));
    EdtCaixa = CriaSomenteLeitura(this, "EdtCaixa");
    ImgPesquisaCaixa = cria<QToolButton>(this, "ImgPesquisaCaixa");
    ImgPesquisaCaixa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ImgPesquisaCaixa->setToolTip(s("Pesquisar caixa"));
    BtnTodos = CriaBotao(this, "BtnTodos", s("Todos"));
    auto* lay = new QHBoxLayout(this);
    lay->addWidget(EdtCaixa, 1);
    lay->addWidget(ImgPesquisaCaixa);
    lay->addWidget(BtnTodos);
    connect(ImgPesquisaCaixa, &QToolButton::clicked, this, &TGrupoCaixa::ImgPesquisaCaixaClick);
    connect(BtnTodos, &QPushButton::clicked, this, &TGrupoCaixa::BtnTodosClick);
    Todos();
}

void TGrupoCaixa::Todos()
{
    iCodCxaSel = -1;
    EdtCaixa->setText(s("TODOS"));
}

void TGrupoCaixa::Seleciona(int iCodCxa)
{
    if (iCodCxa <= 0) {
        Todos();
    } else {
        iCodCxaSel = iCodCxa;
        EdtCaixa->setText(
            Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_CXA FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"), {iCodCxa}).toString());
    }
    emit Mudou();
}

void TGrupoCaixa::ImgPesquisaCaixaClick()
{
    if (const std::optional<int> caixa = Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmLocCaixa"), m_p, this).Escolha<int>(); caixa && *caixa > 0)
        Seleciona(*caixa);
}

void TGrupoCaixa::BtnTodosClick()
{
    Todos();
    emit Mudou();
}
