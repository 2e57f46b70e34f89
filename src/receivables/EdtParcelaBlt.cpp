#include "receivables/EdtParcelaBlt.h"

#include "invoicing/LancPrevisto.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "receivables/Parcelamento.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

QList<TCentavos> TEdtParcelaBlt::Valores(TCentavos iTotal, int n)
{
    if (n < 1)
        return {};
    const TCentavos v = TCentavos::DeCentavos((2 * iTotal.Centavos() + n) / (2 * n)); // halves away from zero, for a positive total
    QList<TCentavos> r;
    if (v * (n - 1) >= iTotal)
        return TLancPrevisto::CalcParc(iTotal, n);
    for (int i = 1; i < n; ++i)
        r << v;
    r << iTotal - v * (n - 1);
    return r;
}

QList<TParcelaBoleto> TEdtParcelaBlt::Gera(const QString& sNumDoc, int n, TCentavos iTotal, const QDate& primeira)
{
    QList<TParcelaBoleto> r;
    const QList<TCentavos> valores = Valores(iTotal, n);
    const QList<QDate> datas = TLancPrevisto::Vencimentos(primeira, n);
    const QStringList numeros = Parcelamento::NumerosSeguidos(sNumDoc, n);
    for (int i = 0; i < n; ++i)
        r << TParcelaBoleto{QStringLiteral("%1/%2").arg(i + 1).arg(n), datas.at(i), valores.at(i), numeros.at(i)};
    return r;
}

TCentavos TEdtParcelaBlt::Total() const { return dTotal; }

TCentavos TEdtParcelaBlt::Lancado() const
{
    TCentavos t;
    for (const TParcelaBoleto& p : parcelas)
        t += p.iValor;
    return t;
}

void TEdtParcelaBlt::GeraParcelas() { parcelas = Gera(sNumDoc, iParcelas, Total(), PrimeiraParcela); }

bool TEdtParcelaBlt::VerificaLinha(const TParcelaBoleto& p)
{
    IMensagens& msg = m_p.Mensagens();
    if (!p.bomPara.isValid()) {
        msg.Aviso(s("A data de BOM PARA deve ser informada."), kAviso);
        return false;
    }
    if (!p.iValor.Positivo()) {
        msg.Aviso(s("O VALOR DA PARCELA deve ser maior que zero."), kAviso);
        return false;
    }
    if (p.sNumDoc.trimmed().isEmpty()) {
        msg.Aviso(s("O NÚMERO DO DOCUMENTO deve ser informado."), kAviso);
        return false;
    }
    return true;
}

void TEdtParcelaBlt::RestauraPadrao()
{
    const QList<TCentavos> valores = Valores(Total(), int(parcelas.size()));
    for (int i = 0; i < parcelas.size(); ++i)
        parcelas[i].iValor = valores.at(i);
    m_p.Mensagens().Aviso(s("Valor das parcelas recalculado conforme padrão do sistema."), kAviso);
}

bool TEdtParcelaBlt::Relanca(const QString& sDias)
{
    if (sDias.trimmed().isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum valor informado."), kAviso);
        return false;
    }
    bool ok = false;
    const int dias = sDias.trimmed().toInt(&ok);
    if (!ok) {
        m_p.Mensagens().Aviso(s("Informe apenas números inteiros."), kAviso);
        return false;
    }
    for (int k = 0; k < parcelas.size(); ++k)
        parcelas[k].bomPara = PrimeiraParcela.addDays(qint64(k) * dias);
    return true;
}

bool TEdtParcelaBlt::Confirma(bool bGrava)
{
    for (const TParcelaBoleto& p : parcelas)
        if (!VerificaLinha(p))
            return false;
    const TCentavos falta = Falta();
    if (falta.Positivo()) {
        m_p.Mensagens().Aviso(s("Faltam ") + falta.Texto() +
                                  s(" reais para completar o parcelamento."),
                              kAviso);
        return false;
    }
    if (falta.Negativo()) {
        m_p.Mensagens().Aviso(s("Foram lançados ") + (-falta).Texto() +
                                  s(" reais a mais no parcelamento."),
                              kAviso);
        return false;
    }
    if (bGrava) {
        TUnitOfWork u(m_p.DBAUTO());
        iCodCtr = GravaGrupo(m_p, iCodCtr, parcelas);
        u.Confirma();
    }
    return true;
}

void TEdtParcelaBlt::Cancela()
{
    if (iCodCtr < 1)
        return;
    TUnitOfWork u(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_PARC_BLT WHERE CM_COD_CTR = ?"), {iCodCtr});
    u.Confirma();
}

QList<TParcelaBoleto> TEdtParcelaBlt::LeGrupo(TDMPrincipal& principal, int iCodCtr)
{
    QList<TParcelaBoleto> r;
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT CM_PAR_CEL, CM_BOM_PAR, CM_VAL_PGT, CM_NUM_DOC FROM TAB_PARC_BLT "
                                               "WHERE CM_COD_CTR = ? ORDER BY CM_COD_PARC"),
                                {iCodCtr});
    while (q.next())
        r << TParcelaBoleto{q.value(0).toString().trimmed(), q.value(1).toDate(), TCentavos::DeColuna(q.value(2)),
                            q.value(3).toString()};
    return r;
}

int TEdtParcelaBlt::GravaGrupo(TDMPrincipal& principal, int iCodCtr, const QList<TParcelaBoleto>& plano)
{
    TUnitOfWork u(principal.DBAUTO());
    if (iCodCtr > 0)
        ExecutaComando(principal.DBAUTO(), QStringLiteral("DELETE FROM TAB_PARC_BLT WHERE CM_COD_CTR = ?"), {iCodCtr});
    for (const TParcelaBoleto& p : plano) {
        const int iCod = principal.GeraSequence(QString(), QStringLiteral("GEN_COD_PARC_BLT"));
        if (iCod < 1)
            throw TErroBanco(s("Não foi possível salvar o registro. Tente novamente."));
        if (iCodCtr < 1)
            iCodCtr = iCod;
        ExecutaComando(principal.DBAUTO(),
                       QStringLiteral("INSERT INTO TAB_PARC_BLT (CM_COD_PARC, CM_COD_CTR, CM_PAR_CEL, CM_BOM_PAR, CM_VAL_PGT, "
                                      "CM_NUM_DOC) VALUES (?, ?, ?, ?, ?, ?)"),
                       {iCod, iCodCtr, p.sParcela.left(5), p.bomPara, p.iValor.ParaColuna(), p.sNumDoc.left(30)});
    }
    u.Confirma();
    return iCodCtr;
}
