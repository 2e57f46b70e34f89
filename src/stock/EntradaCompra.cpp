#include "stock/EntradaCompra.h"

#include "core/StatusDocumento.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/Razao.h"
#include "context/DMPrincipal.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSet>

#include <cmath>

namespace {

// a ÷ b to the nearest integer, halves away from zero (b > 0).
qint64 divArredondaEntrada(qint64 a, qint64 b)
{
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

// A quantity in thousandths of a unit (not money: the entry's and the stock's quantities have
// three decimals).
qint64 milesimosQtdEntrada(double dQtd)
{
    return std::llround(dQtd * 1000);
}

} // namespace

qint64 TLinhaEntrada::BrutoMilionesimos() const
{
    return milesimosQtdEntrada(dQtdEntr) * std::llround(dValUni * 10000);
}

void TLinhaEntrada::Calcula()
{
    if (dQtdConv <= 0)
        dQtdConv = 1;
    dQtdPec = Texto::RoundTo2(sFatConv == QLatin1String("M") ? dQtdEntr * dQtdConv : dQtdEntr / dQtdConv, -3);
    const qint64 bruto = BrutoMilionesimos();
    iValTot = TCentavos::DeCentavos(divArredondaEntrada(bruto, 100000)) - iDesconto;
    const qint64 qtd = milesimosQtdEntrada(dQtdPec); // thousandths of a stock unit
    if (qtd > 0) {
        // Each share per stock unit, to the cent, whatever the quantity: a line of half a unit
        // carries twice its freight per unit, so the line's cost holds the freight once.
        const auto porUnidade = [qtd](TCentavos parte) {
            return TCentavos::DeCentavos(divArredondaEntrada(parte.Centavos() * 1000, qtd));
        };
        const TCentavos u = TCentavos::DeCentavos(divArredondaEntrada(bruto, 100 * qtd));
        iCustoUni = u + porUnidade(iFrete) + porUnidade(iOutros) + porUnidade(iSeguro) + porUnidade(iIcmsSt)
                    - porUnidade(iDesconto);
        iCustoTot = TCentavos::DeCentavos(divArredondaEntrada(qtd * iCustoUni.Centavos(), 1000));
    } else {
        iCustoUni = TCentavos::DeReais(dValUni);
        iCustoTot = iCustoUni;
    }
}

TCentavos TEntradaCompra::TotalProdutos() const
{
    qint64 bruto = 0;
    for (const TLinhaEntrada& l : linhas)
        bruto += l.BrutoMilionesimos();
    return TCentavos::DeCentavos(divArredondaEntrada(bruto, 100000));
}

TCentavos TEntradaCompra::TotalEntrada() const
{
    TCentavos soma = TotalProdutos() + iIpi;
    for (const TLinhaEntrada& l : linhas)
        soma += l.iIcmsSt + l.iFrete + l.iSeguro + l.iOutros - l.iDesconto;
    return soma;
}

QList<TCentavos> TEntradaCompra::Distribui(TCentavos valor, const QList<qint64>& pesos)
{
    qint64 total = 0;
    for (qint64 p : pesos)
        total += p;
    return Distribui(valor, pesos, total);
}

QList<TCentavos> TEntradaCompra::Distribui(TCentavos valor, const QList<qint64>& pesos, qint64 total)
{
    QList<TCentavos> partes(pesos.size());
    if (pesos.isEmpty() || total <= 0)
        return partes;
    TCentavos distribuido;
    for (qsizetype i = 0; i < pesos.size(); ++i) {
        // The percentage in hundredths, cut after its second decimal.
        const qint64 percentual = pesos[i] * 10000 / total;
        partes[i] = TCentavos::DeCentavos(divArredondaEntrada(valor.Centavos() * percentual, 10000));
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
    const QList<TCentavos> frete = Distribui(iFrete, pesos);
    const QList<TCentavos> seguro = Distribui(iSeguro, pesos);
    const QList<TCentavos> outros = Distribui(iOutros, pesos);
    const QList<TCentavos> icmsSt = Distribui(iIcmsSt, pesos);
    const QList<TCentavos> desconto = Distribui(iDesconto, pesos);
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

TCentavos& TEntradaCompra::Parcela(TParcela parcela)
{
    switch (parcela) {
    case TParcela::Frete:
        return iFrete;
    case TParcela::Seguro:
        return iSeguro;
    case TParcela::Desconto:
        return iDesconto;
    case TParcela::Outros:
        return iOutros;
    case TParcela::IcmsSt:
        break;
    }
    return iIcmsSt;
}

TCentavos& TEntradaCompra::Parcela(TLinhaEntrada& linha, TParcela parcela)
{
    switch (parcela) {
    case TParcela::Frete:
        return linha.iFrete;
    case TParcela::Seguro:
        return linha.iSeguro;
    case TParcela::Desconto:
        return linha.iDesconto;
    case TParcela::Outros:
        return linha.iOutros;
    case TParcela::IcmsSt:
        break;
    }
    return linha.iIcmsSt;
}

bool TEntradaCompra::DistribuiValor(TParcela parcela, TCentavos valor)
{
    const TCentavos base = bCalcAuto ? TotalProdutos() : iProdutos;
    if (linhas.isEmpty() || !base.Positivo())
        return false;
    QList<qint64> pesos;
    for (const TLinhaEntrada& l : linhas)
        pesos << l.BrutoMilionesimos();
    // The base in the weights' ten-millionths of a real.
    const QList<TCentavos> partes = Distribui(valor, pesos, base.Centavos() * 100000);
    Parcela(parcela) = valor;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        Parcela(linhas[i], parcela) = partes[i];
        linhas[i].Calcula();
    }
    return true;
}

void TEntradaCompra::Recalcula()
{
    if (bCalcAuto) {
        iProdutos = TotalProdutos();
        iFrete = iSeguro = iOutros = iIcmsSt = iDesconto = TCentavos();
        for (const TLinhaEntrada& l : linhas) {
            iFrete += l.iFrete;
            iSeguro += l.iSeguro;
            iOutros += l.iOutros;
            iIcmsSt += l.iIcmsSt;
            iDesconto += l.iDesconto;
        }
    }
    iValNf = iProdutos + iIcmsSt + iFrete + iSeguro + iIpi + iOutros - iDesconto;
}

qsizetype TEntradaCompra::LinhaDoProduto(int iCodEst) const
{
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas[i].iCodEst == iCodEst)
            return i;
    return -1;
}

TEntradaCompra::TFalhaConclusao TEntradaCompra::ConfereConclusao() const
{
    if (sNrNf.trimmed().isEmpty())
        return {s("O número da Entrada deve ser preenchido."), false, true};
    if (iCodFor <= 0)
        return {s("O fornecedor deve ser selecionado.")};
    if (!iProdutos.Positivo())
        return {s("O valor total dos produtos da entrada deve ser maior que zero.\rVocê pode marcar a Opção: "
                  "RECALCULAR AUTOMATICAMENTE e clicar no Botão: RECALCULAR.\rDeseja recalcular agora?"),
                true};
    const struct {
        TCentavos valor;
        const char* aviso;
    } negativos[] = {
        {iIcmsSt, "O valor da Substituição tributária da entrada deve ser maior ou igual que zero."},
        {iOutros, "O valor OUTROS da entrada deve ser maior ou igual a zero."},
        {iDesconto, "O valor do desconto da entrada deve ser maior ou igual a zero."},
        {iFrete, "O valor do frete da entrada deve ser maior ou igual a zero."},
        {iSeguro, "O valor do seguro da entrada deve ser maior ou igual a zero."},
    };
    for (const auto& n : negativos)
        if (n.valor.Negativo())
            return {s(n.aviso)};
    if (!iValNf.Positivo())
        return {s("O valor da entrada deve ser maior que zero.")};
    if (!dDatNf.isValid())
        return {s("A data da entrada deve ser preenchida.")};
    return {};
}

QList<qsizetype> TEntradaCompra::Salva(TDMPrincipal& dm)
{
    return salva(dm, false);
}

QList<qsizetype> TEntradaCompra::Conclui(TDMPrincipal& dm)
{
    return salva(dm, true);
}

QList<qsizetype> TEntradaCompra::salva(TDMPrincipal& dm, bool bConclui)
{
    const QString semChave = s("Não foi possível salvar o registro. Tente novamente.");
    QSqlDatabase db = dm.DBAUTO();
    for (TLinhaEntrada& l : linhas) {
        l.Calcula();
        if (l.dQtdPec <= 0)
            throw TErroBanco(s("A Quantidade deve ser maior que zero."));
    }
    if (bCalcAuto)
        Recalcula();
    // The products total keeps its four decimals when it is the lines' sum.
    const double dTotProd = [this] {
        if (!bCalcAuto)
            return iProdutos.Reais();
        qint64 b = 0;
        for (const TLinhaEntrada& l : linhas)
            b += l.BrutoMilionesimos();
        return static_cast<double>(divArredondaEntrada(b, 1000)) / 10000.0;
    }();

    // Keys are kept aside until the commit: a save that fails leaves the entry as it was.
    int codNf = iCodNf;
    int versao = codNf > 0 ? m_iVersao : 0;
    QList<int> chaves;
    {
        TUnitOfWork u(db);
        const QVariantList cabecalho{sNrNf,
                                     dDatNf,
                                     sForNec,
                                     iValNf.ParaColuna(),
                                     (iFrete + iSeguro).ParaColuna(),
                                     iCodFor > 0 ? QVariant(iCodFor) : QVariant(),
                                     iFrete.ParaColuna(),
                                     iSeguro.ParaColuna(),
                                     iIpi.ParaColuna(),
                                     iOutros.ParaColuna(),
                                     iIcmsSt.ParaColuna(),
                                     dTotProd,
                                     iDesconto.ParaColuna(),
                                     sObs,
                                     bCalcAuto ? QStringLiteral("S") : QStringLiteral("N")};
        if (codNf <= 0) {
            codNf = dm.Incrementa(QStringLiteral("TAB_CAD_NF"), QStringLiteral("CM_COD_NF"));
            if (codNf <= 0)
                throw TErroBanco(semChave);
            QVariantList v = cabecalho;
            v << sStatus << codNf;
            Sql::Consulta(db,
                          QStringLiteral("INSERT INTO TAB_CAD_NF (CM_NR_NF, CM_DAT_NF, CM_FOR_NEC, CM_VAL_NF, CM_DES_PSA, "
                                         "CM_COD_FOR, CM_TOT_FRETE, CM_TOT_SEGURO, CM_TOT_IPI, CM_TOT_OUTROS, CM_TOT_ICMS_ST, "
                                         "CM_TOT_PROD, CM_TOT_DESCONTO, CM_OBS, CM_CALC_AUTO, CM_STA_TUS, CM_COD_NF, "
                                         "CM_TEM_NFE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
                          v);
        } else {
            QVariantList v = cabecalho;
            // Taken only while no supplier payment holds it: another station may have paid it
            // since the editor opened, and what was paid stays as it was.
            // Nor while another station's save of it stands since this one read it: its lines
            // here are not those there, and writing them would undo or repeat that save.
            v << codNf << Codigo(TStatusEntrada::Quitada) << Codigo(TStatusEntrada::Faturada) << m_iVersao;
            QSqlQuery q = Sql::Consulta(db,
                                        QStringLiteral("UPDATE TAB_CAD_NF SET CM_NR_NF = ?, CM_DAT_NF = ?, CM_FOR_NEC = ?, "
                                                       "CM_VAL_NF = ?, CM_DES_PSA = ?, CM_COD_FOR = ?, CM_TOT_FRETE = ?, "
                                                       "CM_TOT_SEGURO = ?, CM_TOT_IPI = ?, CM_TOT_OUTROS = ?, "
                                                       "CM_TOT_ICMS_ST = ?, CM_TOT_PROD = ?, CM_TOT_DESCONTO = ?, CM_OBS = ?, "
                                                       "CM_CALC_AUTO = ?, CM_VER_ENT = COALESCE(CM_VER_ENT, 0) + 1 "
                                                       "WHERE CM_COD_NF = ? AND COALESCE(CM_STA_TUS, '') NOT IN (?, ?) "
                                                       "AND COALESCE(CM_VER_ENT, 0) = ?"),
                                        v);
            if (q.numRowsAffected() != 1) {
                const QVariant status =
                    Sql::Primeiro(db, QStringLiteral("SELECT COALESCE(CM_STA_TUS, '') FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {codNf});
                if (!status.isValid())
                    throw TErroBanco(s("Essa entrada foi excluída em outra estação; as alterações não foram salvas."));
                const QString st = status.toString().trimmed();
                if (st == Codigo(TStatusEntrada::Quitada) || st == Codigo(TStatusEntrada::Faturada))
                    throw TErroBanco(s("Essa entrada foi incluída em um pagamento de fornecedor em outra estação; as alterações "
                                       "não foram salvas."));
                throw TErroBanco(s("Essa entrada foi alterada em outra estação enquanto estava aberta aqui; as alterações não "
                                   "foram salvas. Feche-a e abra-a de novo para ver o que foi gravado."));
            }
            ++versao;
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
                                 l.iValTot.ParaColuna(),
                                 dDatNf,
                                 l.sObs,
                                 sForNec,
                                 l.sNcm,
                                 l.iDesconto.ParaColuna(),
                                 l.iOutros.ParaColuna(),
                                 l.iIcmsSt.ParaColuna(),
                                 l.iFrete.ParaColuna(),
                                 l.iSeguro.ParaColuna(),
                                 l.iCustoUni.ParaColuna(),
                                 l.iCustoTot.ParaColuna(),
                                 l.dQtdEntr,
                                 l.sUniDad,
                                 l.sUniDadEntr,
                                 l.sFatConv,
                                 l.dQtdConv,
                                 l.sCfopEntSped,
                                 l.vCst,
                                 l.vCsosn};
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
                                             "CM_FAT_CONV, CM_QTD_CONV, CM_CFOP_ENT_SPED, CM_CST, CM_CSOSN, CM_COD_ITE) VALUES "
                                             "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              valores);
            } else {
                valores << chave;
                Sql::Consulta(db,
                              QStringLiteral("UPDATE TAB_ITE_NF SET CM_COD_NF = ?, CM_COD_PEC = ?, CM_COD_EST = ?, "
                                             "CM_QTD_PEC = ?, CM_DES_ITE = ?, CM_VAL_UNI = ?, CM_VAL_TOT = ?, CM_DAT_ENT = ?, "
                                             "CM_OBS = ?, CM_FOR_NEC = ?, CM_NCM = ?, CM_TOT_DESC = ?, CM_TOT_OUTROS = ?, "
                                             "CM_TOT_ICMS_ST = ?, CM_TOT_FRETE = ?, CM_TOT_SEGURO = ?, CM_CUSTO_UNI = ?, "
                                             "CM_CUSTO_TOT = ?, CM_QTD_ENTR = ?, CM_UNI_DAD = ?, CM_UNI_DAD_ENTR = ?, "
                                             "CM_FAT_CONV = ?, CM_QTD_CONV = ?, CM_CFOP_ENT_SPED = ?, CM_CST = ?, CM_CSOSN = ? "
                                             "WHERE CM_COD_ITE = ?"),
                              valores);
            }
            chaves << chave;
        }
        if (bConclui)
            // The bills hold the supplier's name in fewer characters than the entry.
            TRazao(dm).AlteraFornecedorDaEntrada(codNf, sForNec, iCodFor, sNrNf);
        u.Confirma();
    }
    iCodNf = codNf;
    m_iVersao = versao;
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
    TRazao(dm).ApagaDaEntrada(iCodNf);
    Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {iCodNf});
    u.Confirma();
}

bool TEntradaCompra::Carrega(TDMPrincipal& dm, int iCodNota)
{
    QSqlDatabase db = dm.DBAUTO();
    QSqlQuery q = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_NR_NF, CM_DAT_NF, CM_FOR_NEC, CM_COD_FOR, CM_OBS, CM_STA_TUS, "
                                               "CM_CALC_AUTO, CM_TOT_PROD, CM_VAL_NF, CM_TOT_FRETE, CM_TOT_SEGURO, "
                                               "CM_TOT_OUTROS, CM_TOT_ICMS_ST, CM_TOT_DESCONTO, CM_TOT_IPI, "
                                               "COALESCE(CM_VER_ENT, 0) FROM TAB_CAD_NF WHERE CM_COD_NF = ?"),
                                {iCodNota});
    if (!q.next())
        return false;
    const auto c = [&q](int i) { return TCentavos::DeColuna(q.value(i)); };
    this->iCodNf = iCodNota;
    sNrNf = q.value(0).toString();
    dDatNf = q.value(1).toDate();
    sForNec = q.value(2).toString();
    iCodFor = q.value(3).isNull() ? 0 : q.value(3).toInt();
    sObs = q.value(4).toString();
    sStatus = q.value(5).toString();
    bCalcAuto = q.value(6).toString().trimmed() != QLatin1String("N");
    iProdutos = c(7);
    iValNf = c(8);
    iFrete = c(9);
    iSeguro = c(10);
    iOutros = c(11);
    iIcmsSt = c(12);
    iDesconto = c(13);
    iIpi = c(14);
    m_iVersao = q.value(15).toInt();
    q.finish();

    QSqlQuery l = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_COD_ITE, CM_COD_EST, CM_COD_PEC, CM_DES_ITE, CM_UNI_DAD, "
                                               "CM_UNI_DAD_ENTR, CM_FAT_CONV, CM_QTD_CONV, CM_QTD_ENTR, CM_VAL_UNI, CM_NCM, "
                                               "CM_CFOP_ENT_SPED, CM_OBS, CM_CST, CM_CSOSN, CM_TOT_FRETE, CM_TOT_SEGURO, "
                                               "CM_TOT_OUTROS, CM_TOT_ICMS_ST, CM_TOT_DESC, CM_CUSTO_UNI "
                                               "FROM TAB_ITE_NF WHERE CM_COD_NF = ? ORDER BY CM_COD_ITE"),
                                {iCodNota});
    linhas.clear();
    m_linhasSalvas.clear();
    while (l.next()) {
        const auto cl = [&l](int i) { return TCentavos::DeColuna(l.value(i)); };
        TLinhaEntrada x;
        x.iCodIte = l.value(0).toInt();
        x.iCodEst = l.value(1).toInt();
        x.sCodPec = l.value(2).toString();
        x.sDesIte = l.value(3).toString();
        x.sUniDad = l.value(4).toString();
        x.sUniDadEntr = l.value(5).toString();
        x.sFatConv = l.value(6).toString().trimmed() == QLatin1String("D") ? QStringLiteral("D") : QStringLiteral("M");
        x.dQtdConv = l.value(7).toDouble();
        x.dQtdEntr = l.value(8).toDouble();
        x.dValUni = l.value(9).toDouble();
        x.sNcm = l.value(10).toString();
        x.sCfopEntSped = l.value(11).toString();
        x.sObs = l.value(12).toString();
        x.vCst = l.value(13);
        x.vCsosn = l.value(14);
        x.iFrete = cl(15);
        x.iSeguro = cl(16);
        x.iOutros = cl(17);
        x.iIcmsSt = cl(18);
        x.iDesconto = cl(19);
        x.Calcula();
        if (!l.value(20).isNull())
            x.iCustoUniSalvo = cl(20);
        linhas << x;
        m_linhasSalvas << x.iCodIte;
    }
    return true;
}
