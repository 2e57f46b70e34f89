/*
 * Fills the receipt of one staff payment and sends it to a printer or a PDF. DoPagamento loads the
 * public fields from the stored payment, or the caller sets them; Imprimir and GerarPDF then each
 * create a TRelatorio and have prepara load it before producing output. The entries are read again
 * by iCodPgt at that moment while the totals come from the fields, so both must belong to the same
 * payment.
 */
#include "staff/FrmDmPagtoProf.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "reports/Relatorio.h"
#include "staff/PagtoProf.h"

#include <QFileInfo>
#include <QSqlQuery>

void TFrmDmPagtoProf::DoPagamento(int iCodPagamento)
{
    // Has to be set before Dados() runs below, since Dados() takes the payment from this field and
    // not from an argument.
    iCodPgt = iCodPagamento;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_FUN, CM_MES_REF, CM_ANO_REF, CM_OBS FROM TAB_PGT_FUN WHERE CM_COD_PGT = ?"),
                                {iCodPgt});
    if (q.next()) {
        iCodFun = q.value(0).toInt();
        sMes = TPagtoProf::RetornaMes(q.value(1).toInt());
        sAno = q.value(2).isNull() ? QString() : q.value(2).toString();
        sObs = q.value(3).toString();
    }
    // The totals read from the same entries the receipt lists.
    TCentavos prov, desc;
    const TDadosRelatorio d = Dados();
    for (qsizetype i = 0; i < d.Linhas(); ++i) {
        prov += TCentavos::DeColuna(d.Valor(i, QStringLiteral("PROVENTO")));
        desc += TCentavos::DeColuna(d.Valor(i, QStringLiteral("DESCONTO")));
    }
    // Credits of 1000 and 200 with a debit of 150 give 1200, 150 and a net of 1050.
    sProvento = prov.Texto();
    sDesconto = desc.Texto();
    sLiquido = (prov - desc).Texto();
}

TDadosRelatorio TFrmDmPagtoProf::Dados()
{
    QList<QVariantMap> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_DES_LAN, CM_TIP_LAN, CM_VAL_LAN FROM TAB_CTR_LAN_PGT_FUN WHERE CM_COD_PGT = ? "
                                               "ORDER BY CM_COD_CTR_LAN"),
                                {iCodPgt});
    while (q.next()) {
        const QString tipo = q.value(1).toString().trimmed();
        const double v = TCentavos::DeColuna(q.value(2)).Reais();
        // A value fills one column at most. An entry whose type is neither C nor D is still
        // listed, with both columns empty.
        r << QVariantMap{{QStringLiteral("CM_DES_LAN"), q.value(0).toString().trimmed()},
                         {QStringLiteral("PROVENTO"), tipo == QLatin1String("C") ? QVariant(v) : QVariant()},
                         {QStringLiteral("DESCONTO"), tipo == QLatin1String("D") ? QVariant(v) : QVariant()}};
    }
    return TDadosRelatorio::DasLinhas(r);
}

bool TFrmDmPagtoProf::prepara(TRelatorio& r)
{
    m_erro.clear();
    if (!r.Valido()) {
        m_erro = r.Erro();
        return false;
    }
    try {
        r.DefineEmpresa();
        QSqlQuery f = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT F.CM_NOM_FUN, F.CM_CPF_FUN, C.CM_DESCRICAO FROM TAB_CAD_FUN F "
                                                   "LEFT JOIN TAB_CAD_CARGO C ON C.CM_COD_CARGO = F.CM_COD_CARGO WHERE F.CM_COD_FUN = ?"),
                                    {iCodFun});
        // The LEFT JOIN keeps a professional who has no position; without a matching row these
        // three parameters are not set.
        if (f.next()) {
            r.DefineParametro(QStringLiteral("nome"), f.value(0).toString().trimmed());
            r.DefineParametro(QStringLiteral("cpf"), f.value(1).toString().trimmed());
            r.DefineParametro(QStringLiteral("Cargo"), f.value(2).toString().trimmed());
        }
        r.DefineParametro(QStringLiteral("codigo"), QString::number(iCodFun));
        r.DefineParametro(QStringLiteral("descricao"),
                          Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_PGT FROM TAB_PGT_FUN WHERE CM_COD_PGT = ?"), {iCodPgt})
                              .toString()
                              .trimmed());
        r.DefineParametro(QStringLiteral("lblMes"), sMes);
        r.DefineParametro(QStringLiteral("lblAno"), sAno);
        r.DefineParametro(QStringLiteral("lblProvento"), sProvento);
        r.DefineParametro(QStringLiteral("lblDesconto"), sDesconto);
        r.DefineParametro(QStringLiteral("lblLiquido"), sLiquido);
        r.DefineParametro(QStringLiteral("MemoObs"), sObs);
        r.DefineDados(Dados());
    } catch (const TErroBanco& e) {
        // A database error in the queries above becomes a false result with its message in m_erro.
        m_erro = e.Mensagem();
        return false;
    }
    return true;
}

bool TFrmDmPagtoProf::Imprimir(QWidget* pai)
{
    TRelatorio r(m_p, QStringLiteral("PagtoProf"));
    if (!prepara(r))
        return false;
    const bool ok = r.Imprime(pai);
    // The report is local to this method, so its message is copied out before it is destroyed.
    m_erro = r.Erro();
    return ok;
}

bool TFrmDmPagtoProf::GerarPDF(const QString& sCaminho)
{
    TRelatorio r(m_p, QStringLiteral("PagtoProf"));
    if (!prepara(r))
        return false;
    const bool ok = r.GeraPDF(sCaminho);
    m_erro = r.Erro();
    // Success also requires the file on disk, looked up under the path CaminhoPDF derives from the
    // requested one.
    return ok && QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}
