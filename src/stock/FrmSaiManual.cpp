#include "stock/FrmSaiManual.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "shell/Controles.h"
#include "shell/DMPrincipal.h"
#include "shell/Editores.h"
#include "shell/Janelas.h"
#include "shell/Mensagens.h"
#include "shell/Utf8.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <cmath>

REGISTRA_JANELA(TFrmSaiManual);

TSaiManual::TSaiManual(TDMPrincipal& principal) : m_p(principal) {}

bool TSaiManual::Abre(int iCodEst, TProduto& produto)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_DES_PROD, CM_COD_AUT, CM_COD_FOR, CM_COD_BAR, CM_UNI_DAD, CM_VAL_VND "
                             "FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"));
    q.addBindValue(iCodEst);
    Executa(q);
    if (!q.next())
        return false;
    produto.descricao = q.value(0).toString();
    produto.codLoja = q.value(1).toString();
    produto.codFabricante = q.value(2).toString();
    produto.codBarras = q.value(3).toString();
    produto.unidade = q.value(4).toString();
    produto.valorVenda = q.value(5).toDouble();
    produto.agora = m_p.DataHoraServidor();
    return true;
}

int TSaiManual::DaSaida(int iCodEst, const TEditValor& quantidade, const TEditValor& valor, const QDateTime& data,
                        const QString& obs)
{
    IMensagens& msg = m_p.Mensagens();
    if (quantidade.text().trimmed().isEmpty()) {
        msg.Aviso(s("Quantidade deve ser preenchida."));
        return -1;
    }
    double dQtd = 0;
    if (!quantidade.LeValor(dQtd)) {
        msg.Aviso(quantidade.Recusa(s("Quantidade")));
        return -1;
    }
    if (dQtd <= 0) {
        msg.Aviso(s("A quantidade deve ser maior que zero."));
        return -1;
    }
    double dValor = 0;
    if (valor.text().trimmed().isEmpty()) {
        msg.Aviso(s("Valor de saída deve ser preenchido."));
        return -1;
    }
    if (!valor.LeValor(dValor)) {
        msg.Aviso(valor.Recusa(s("Valor")));
        return -1;
    }
    if (!data.isValid()) {
        msg.Aviso(s("Data da saída deve ser preenchida."));
        return -1;
    }
    // The total in cents, so 3 x 10,50 is 31,50 exactly.
    const qint64 totalCentavos = std::llround(dQtd * 100) * std::llround(dValor * 100) / 100;
    const int chave = m_p.Incrementa(QStringLiteral("TAB_ITE_VND"), QStringLiteral("CM_COD_ITE_VND"));
    if (chave < 1) {
        msg.Aviso(s("Não foi possível dar entrada, tente novamente."));
        return -1;
    }
    TUnitOfWork uow(m_p.DBAUTO());
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_EST, CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT, "
                             "CM_DAT_SAI, CM_TIP, CM_QTD_CAN, CM_OBS) VALUES (?, ?, ?, ?, ?, ?, 'MA', 0, ?)"));
    q.addBindValue(chave);
    q.addBindValue(iCodEst);
    q.addBindValue(dQtd);
    q.addBindValue(dValor);
    q.addBindValue(double(totalCentavos) / 100);
    q.addBindValue(data);
    q.addBindValue(obs.left(100));
    Executa(q);
    uow.Confirma();
    return chave;
}

TFrmSaiManual::TFrmSaiManual(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_saida(principal)
{
    setObjectName(QStringLiteral("FrmSaiManual"));
    setWindowTitle(s("SAÍDA MANUAL"));
    auto* grpProduto = cria<QGroupBox>(this, "GrpProduto");
    grpProduto->setTitle(QStringLiteral("PRODUTO"));
    auto* fp = new QFormLayout(grpProduto);
    auto rotulo = [&](QLabel*& l, const char* nome, const char* texto) {
        l = cria<QLabel>(grpProduto, nome);
        fp->addRow(s(texto), l);
    };
    rotulo(lblDescricao, "lblDescricao", "Descrição do Produto");
    rotulo(lblCodLoja, "lblCodLoja", "Cód. Loja");
    rotulo(lblCodFab, "lblCodFab", "Cód. Fabricante");
    rotulo(lblCodBarras, "lblCodBarras", "Cód. Barras");
    rotulo(lblUnidade, "lblUnidade", "Unid.");

    auto* grpSaida = cria<QGroupBox>(this, "GrpSaida");
    grpSaida->setTitle(s("DADOS DA SAÍDA"));
    auto* fs = new QFormLayout(grpSaida);
    edtQuantidade = cria<TEditValor>(grpSaida, "edtQuantidade");
    edtQuantidade->DefineFormato(2, true);
    edtValor = cria<TEditValor>(grpSaida, "edtValor");
    edtValor->DefineFormato(2, true);
    edtData = cria<TEditDataHora>(grpSaida, "edtData");
    edtObs = cria<QLineEdit>(grpSaida, "edtObs");
    edtObs->setMaxLength(100);
    fs->addRow(QStringLiteral("Quantidade"), edtQuantidade);
    fs->addRow(QStringLiteral("Valor"), edtValor);
    fs->addRow(s("Data da Saída"), edtData);
    fs->addRow(s("Observações"), edtObs);

    BtnDarSaida = cria<QPushButton>(this, "BtnDarSaida");
    BtnDarSaida->setText(s("Dar saída"));
    BtnDarSaida->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnDarSaida);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grpProduto);
    l->addWidget(grpSaida);
    l->addLayout(botoes);
    connect(BtnDarSaida, &QPushButton::clicked, this, &TFrmSaiManual::BtnDarSaidaClick);
}

void TFrmSaiManual::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    TSaiManual::TProduto p;
    if (!m_saida.Abre(iCodEst, p))
        return;
    lblDescricao->setText(p.descricao);
    lblCodLoja->setText(p.codLoja);
    lblCodFab->setText(p.codFabricante);
    lblCodBarras->setText(p.codBarras);
    lblUnidade->setText(p.unidade);
    edtQuantidade->DefineValor(1);
    edtValor->DefineValor(p.valorVenda);
    edtData->setDateTime(p.agora);
    edtQuantidade->setFocus();
}

void TFrmSaiManual::BtnDarSaidaClick()
{
    try {
        iCodSaida = m_saida.DaSaida(iCodEst, *edtQuantidade, *edtValor, edtData->dateTime(), edtObs->text());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    if (iCodSaida > 0)
        accept();
}
