/*
 * Takes a quantity of one product out of stock by hand, split between a window and a class without
 * widgets. Carrega proposes the sale price and the server's time, Posta hands the typed fields to
 * DaSaida, and DaSaida checks them before it asks for one row to be written. A failed check
 * returns -1 before any insert.
 */
#include "stock/FrmSaiManual.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_JANELA(TFrmSaiManual);

TSaiManual::TSaiManual(TDMPrincipal& principal) : m_p(principal) {}

int TSaiManual::DaSaida(int iCodEst, const TEditValor& quantidade, const TEditValor& valor, const QDateTime& data,
                        const QString& obs)
{
    double dQtd = 0, dValor = 0;
    if (!MovManual::Confere(m_p.Mensagens(), quantidade, valor, data.isValid(), MovManual::TextosSaida(), dQtd, dValor))
        return -1;
    // Six values meet seven placeholders: the first, the key, is left to Grava, so the list must
    // follow the column order from CM_COD_EST on. 'MA' and the cancelled quantity 0 are fixed in
    // the SQL.
    return MovManual::Grava(m_p, QStringLiteral("TAB_ITE_VND"), QStringLiteral("CM_COD_ITE_VND"),
                            QStringLiteral("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_EST, CM_QTD_ITE, CM_VAL_UNI, "
                                           "CM_VAL_TOT, CM_DAT_SAI, CM_TIP, CM_QTD_CAN, CM_OBS) "
                                           "VALUES (?, ?, ?, ?, ?, ?, 'MA', 0, ?)"),
                            {iCodEst, dQtd, dValor, MovManual::Total(dQtd, dValor).ParaColuna(), data, obs.left(100)});
}

TFrmSaiManual::TFrmSaiManual(TDMPrincipal& principal, QWidget* pai)
    : TFrmMovManual(principal, pai, "FrmSaiManual", s("SAÍDA MANUAL"), s("DADOS DA SAÍDA")), m_saida(principal)
{
    edtData = cria<TEditDataHora>(m_dados, "edtData");
    BtnDarSaida = cria<QPushButton>(this, "BtnDarSaida");
    BtnDarSaida->setText(s("Dar saída"));
    Monta(QStringLiteral("Valor"), {{s("Data da Saída"), edtData}}, 100, BtnDarSaida);
}

void TFrmSaiManual::Carrega(const MovManual::TProduto& produto)
{
    edtValor->DefineValor(produto.valorVenda.Reais());
    // Server time, so the proposed date doesn't depend on the workstation's clock.
    edtData->setDateTime(m_p.DataHoraServidor());
}

int TFrmSaiManual::Posta()
{
    return m_saida.DaSaida(iCodEst, *edtQuantidade, *edtValor, edtData->dateTime(), edtObs->text());
}
