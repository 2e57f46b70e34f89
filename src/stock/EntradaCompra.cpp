#include "stock/EntradaCompra.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "shell/DMPrincipal.h"
#include "shell/Texto.h"
#include "shell/Utf8.h"

#include <QSet>

#include <cmath>

namespace {

// a ÷ b to the nearest integer, halves away from zero (b > 0).
qint64 divArredondaEntrada(qint64 a, qint64 b)
{
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

qint64 centesimosEntrada(double v)
{
    return std::llround(v * 100);
}

double reaisEntrada(qint64 centavos)
{
    return static_cast<double>(centavos) / 100.0;
}

} // namespace

qint64 TLinhaEntrada::BrutoMilionesimos() const
{
    return centesimosEntrada(dQtdEntr) * std::llround(dValUni * 10000);
}

void TLinhaEntrada::Calcula()
{
    if (dQtdConv <= 0)
        dQtdConv = 1;
    dQtdPec = Texto::RoundTo2(sFatConv == QLatin1String("M") ? dQtdEntr * dQtdConv : dQtdEntr / dQtdConv);
    const qint64 bruto = BrutoMilionesimos();
    iValTot = divArredondaEntrada(bruto, 10000) - iDesconto;
    const qint64 qtd = centesimosEntrada(dQtdPec); // hundredths of a stock unit
    if (qtd > 0) {
        // Each share per stock unit, to the cent, whatever the quantity: a line of half a unit
        // carries twice its freight per unit, so the line's cost holds the freight once.
        const auto porUnidade = [qtd](qint64 parte) { return divArredondaEntrada(parte * 100, qtd); };
        const qint64 u = divArredondaEntrada(bruto, 100 * qtd);
        iCustoUni = u + porUnidade(iFrete) + porUnidade(iOutros) + porUnidade(iSeguro) + porUnidade(iIcmsSt)
                    - porUnidade(iDesconto);
        iCustoTot = divArredondaEntrada(qtd * iCustoUni, 100);
    } else {
        iCustoUni = std::llround(dValUni * 100);
        iCustoTot = iCustoUni;
    }
}

qint64 TEntradaCompra::TotalProdutos() const
{
    qint64 bruto = 0;
    for (const TLinhaEntrada& l : linhas)
        bruto += l.BrutoMilionesimos();
    return divArredondaEntrada(bruto, 10000);
}

qint64 TEntradaCompra::TotalEntrada() const
{
    qint64 soma = TotalProdutos() + iIpi;
    for (const TLinhaEntrada& l : linhas)
        soma += l.iIcmsSt + l.iFrete + l.iSeguro + l.iOutros - l.iDesconto;
    return soma;
}

QList<qint64> TEntradaCompra::Distribui(qint64 valor, const QList<qint64>& pesos)
{
    QList<qint64> partes(pesos.size(), 0);
    qint64 total = 0;
    for (qint64 p : pesos)
        total += p;
    if (pesos.isEmpty() || total <= 0)
        return partes;
    qint64 distribuido = 0;
    for (qsizetype i = 0; i < pesos.size(); ++i) {
        // The percentage in hundredths, cut after its second decimal.
        const qint64 percentual = pesos[i] * 10000 / total;
        partes[i] = divArredondaEntrada(valor * percentual, 10000);
        distribuido += partes[i];
    }
    partes.last() += valor - distribuido;
    return partes;
}

void TEntradaCompra::Rateia()
{
    QList<qint64> pesos;
    for (const TLinhaEntrada& l : linhas)
        pesos << l.BrutoMilionesimos();
    const QList<qint64> frete = Distribui(iFrete, pesos);
    const QList<qint64> seguro = Distribui(iSeguro, pesos);
    const QList<qint64> outros = Distribui(iOutros, pesos);
    const QList<qint64> icmsSt = Distribui(iIcmsSt, pesos);
    const QList<qint64> desconto = Distribui(iDesconto, pesos);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        TLinhaEntrada& l = linhas[i];
        l.iFrete = frete[i];
        l.iSeguro = seguro[i];
        l.iOutros = outros[i];
        l.iIcmsSt = icmsSt[i];
        l.iDesconto = desconto[i];
        l.Calcula();
    }
}

QList<qsizetype> TEntradaCompra::Salva(TDMPrincipal& dm)
{
    const QString semChave = s("Não foi possível salvar o registro. Tente novamente.");
    QSqlDatabase db = dm.DBAUTO();
    qint64 frete = 0, seguro = 0, outros = 0, icmsSt = 0, desconto = 0;
    for (TLinhaEntrada& l : linhas) {
        l.Calcula();
        if (l.dQtdPec <= 0)
            throw TErroBanco(s("A Quantidade deve ser maior que zero."));
        frete += l.iFrete;
        seguro += l.iSeguro;
        outros += l.iOutros;
        icmsSt += l.iIcmsSt;
        desconto += l.iDesconto;
    }
    const qint64 produtos = TotalProdutos();
    const qint64 bruto = [this] {
        qint64 b = 0;
        for (const TLinhaEntrada& l : linhas)
            b += l.BrutoMilionesimos();
        return b;
    }();

    // Keys are kept aside until the commit: a save that fails leaves the entry as it was.
    int codNf = iCodNf;
    QList<int> chaves;
    {
        TUnitOfWork u(db);
        const QVariantList cabecalho{sNrNf,
                                     dDatNf,
                                     sForNec,
                                     reaisEntrada(produtos + icmsSt + frete + seguro + iIpi + outros - desconto),
                                     reaisEntrada(frete + seguro),
                                     iCodFor > 0 ? QVariant(iCodFor) : QVariant(),
                                     reaisEntrada(frete),
                                     reaisEntrada(seguro),
                                     reaisEntrada(iIpi),
                                     reaisEntrada(outros),
                                     reaisEntrada(icmsSt),
                                     static_cast<double>(divArredondaEntrada(bruto, 100)) / 10000.0,
                                     reaisEntrada(desconto),
                                     sObs};
        if (codNf <= 0) {
            codNf = dm.Incrementa(QStringLiteral("TAB_CAD_NF"), QStringLiteral("CM_COD_NF"));
            if (codNf <= 0)
                throw TErroBanco(semChave);
            QVariantList v = cabecalho;
            v << sStatus << codNf;
            Sql::Consulta(db,
                          QStringLiteral("INSERT INTO TAB_CAD_NF (CM_NR_NF, CM_DAT_NF, CM_FOR_NEC, CM_VAL_NF, CM_DES_PSA, "
                                         "CM_COD_FOR, CM_TOT_FRETE, CM_TOT_SEGURO, CM_TOT_IPI, CM_TOT_OUTROS, CM_TOT_ICMS_ST, "
                                         "CM_TOT_PROD, CM_TOT_DESCONTO, CM_OBS, CM_STA_TUS, CM_COD_NF, CM_CALC_AUTO, "
                                         "CM_TEM_NFE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S', 'N')"),
                          v);
        } else {
            QVariantList v = cabecalho;
            v << codNf;
            QSqlQuery q = Sql::Consulta(db,
                                        QStringLiteral("UPDATE TAB_CAD_NF SET CM_NR_NF = ?, CM_DAT_NF = ?, CM_FOR_NEC = ?, "
                                                       "CM_VAL_NF = ?, CM_DES_PSA = ?, CM_COD_FOR = ?, CM_TOT_FRETE = ?, "
                                                       "CM_TOT_SEGURO = ?, CM_TOT_IPI = ?, CM_TOT_OUTROS = ?, "
                                                       "CM_TOT_ICMS_ST = ?, CM_TOT_PROD = ?, CM_TOT_DESCONTO = ?, CM_OBS = ? "
                                                       "WHERE CM_COD_NF = ?"),
                                        v);
            if (q.numRowsAffected() != 1)
                throw TErroBanco(s("Essa entrada foi excluída em outra estação; as alterações não foram salvas."));
        }

        QSet<int> mantidas;
        for (const TLinhaEntrada& l : linhas)
            if (l.iCodIte > 0)
                mantidas.insert(l.iCodIte);
        for (int chave : std::as_const(m_linhasSalvas))
            if (!mantidas.contains(chave))
                Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_ITE_NF WHERE CM_COD_ITE = ? AND CM_COD_NF = ?"), {chave, codNf});

        for (const TLinhaEntrada& l : linhas) {
            const QVariantList v{codNf,
                                 l.sCodPec,
                                 l.iCodEst,
                                 l.dQtdPec,
                                 l.sDesIte,
                                 l.dValUni,
                                 reaisEntrada(l.iValTot),
                                 dDatNf,
                                 l.sObs,
                                 sForNec,
                                 l.sNcm,
                                 reaisEntrada(l.iDesconto),
                                 reaisEntrada(l.iOutros),
                                 reaisEntrada(l.iIcmsSt),
                                 reaisEntrada(l.iFrete),
                                 reaisEntrada(l.iSeguro),
                                 reaisEntrada(l.iCustoUni),
                                 reaisEntrada(l.iCustoTot),
                                 l.dQtdEntr,
                                 l.sUniDad,
                                 l.sUniDadEntr,
                                 l.sFatConv,
                                 l.dQtdConv,
                                 l.sCfopEntSped};
            int chave = l.iCodIte;
            QVariantList valores = v;
            if (chave <= 0) {
                chave = dm.Incrementa(QStringLiteral("TAB_ITE_NF"), QStringLiteral("CM_COD_ITE"));
                if (chave <= 0)
                    throw TErroBanco(semChave);
                valores << chave;
                Sql::Consulta(db,
                              QStringLiteral("INSERT INTO TAB_ITE_NF (CM_COD_NF, CM_COD_PEC, CM_COD_EST, CM_QTD_PEC, "
                                             "CM_DES_ITE, CM_VAL_UNI, CM_VAL_TOT, CM_DAT_ENT, CM_OBS, CM_FOR_NEC, CM_NCM, "
                                             "CM_TOT_DESC, CM_TOT_OUTROS, CM_TOT_ICMS_ST, CM_TOT_FRETE, CM_TOT_SEGURO, "
                                             "CM_CUSTO_UNI, CM_CUSTO_TOT, CM_QTD_ENTR, CM_UNI_DAD, CM_UNI_DAD_ENTR, "
                                             "CM_FAT_CONV, CM_QTD_CONV, CM_CFOP_ENT_SPED, CM_COD_ITE) VALUES "
                                             "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              valores);
            } else {
                valores << chave;
                Sql::Consulta(db,
                              QStringLiteral("UPDATE TAB_ITE_NF SET CM_COD_NF = ?, CM_COD_PEC = ?, CM_COD_EST = ?, "
                                             "CM_QTD_PEC = ?, CM_DES_ITE = ?, CM_VAL_UNI = ?, CM_VAL_TOT = ?, CM_DAT_ENT = ?, "
                                             "CM_OBS = ?, CM_FOR_NEC = ?, CM_NCM = ?, CM_TOT_DESC = ?, CM_TOT_OUTROS = ?, "
                                             "CM_TOT_ICMS_ST = ?, CM_TOT_FRETE = ?, CM_TOT_SEGURO = ?, CM_CUSTO_UNI = ?, "
                                             "CM_CUSTO_TOT = ?, CM_QTD_ENTR = ?, CM_UNI_DAD = ?, CM_UNI_DAD_ENTR = ?, "
                                             "CM_FAT_CONV = ?, CM_QTD_CONV = ?, CM_CFOP_ENT_SPED = ? WHERE CM_COD_ITE = ?"),
                              valores);
            }
            chaves << chave;
        }
        u.Confirma();
    }
    iCodNf = codNf;
    QList<qsizetype> custosNovos;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        linhas[i].iCodIte = chaves[i];
        if (linhas[i].iCustoUniSalvo != linhas[i].iCustoUni)
            custosNovos << i;
        linhas[i].iCustoUniSalvo = linhas[i].iCustoUni;
    }
    m_linhasSalvas = chaves;
    return custosNovos;
}

void TEntradaCompra::Exclui(TDMPrincipal& dm, int iCodNf)
{
    QSqlDatabase db = dm.DBAUTO();
    TUnitOfWork u(db);
    // Lines first, so the stock rule takes their quantities out; then the entry's bills.
    Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_ITE_NF WHERE CM_COD_NF = ?"), {iCodNf});
    Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_CAD_CTA WHERE CM_COD_NF = ?"), {iCodNf});
    Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {iCodNf});
    u.Confirma();
}
