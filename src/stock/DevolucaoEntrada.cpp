#include "stock/DevolucaoEntrada.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "posting/Querys1.h"
#include "context/DMPrincipal.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "stock/DefinirXMLEntrada.h"
#include "stock/Devolucoes.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QHash>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>

namespace {
QVariant nuloDevEntrada() { return QVariant(QMetaType(QMetaType::QString)); }
} // namespace

TDevolucaoEntrada::TDevolucaoEntrada(TDMPrincipal& principal) : m_p(principal) {}

bool TDevolucaoEntrada::Carrega(int iCodEntrada, int iCodFor, const QString& sXML)
{
    QString erro;
    TNFeCompra nfe;
    if (!LeNFeDaEntrada(sXML, nfe, erro)) {
        m_p.Mensagens().Aviso(erro, kAviso);
        return false;
    }
    m_iCodEntrada = iCodEntrada;
    m_iCodFor = iCodFor;
    m_nfe = nfe;
    m_itens.clear();
    QHash<int, double> devolvida = devolvidas();
    for (const TItemNFeCompra& x : m_nfe.itens) {
        TItem it;
        it.xml = x;
        QSqlQuery l = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT FIRST 1 CM_QTD_CONV, CM_FAT_CONV, CM_COD_EST FROM TAB_ITE_NF "
                                                   "WHERE CM_COD_NF = ? AND CM_NUM_ITE_XML = ? ORDER BY CM_COD_ITE"),
                                    {iCodEntrada, x.iPosicao});
        if (l.next()) {
            if (!l.value(0).isNull() && l.value(0).toDouble() > 0)
                it.dQtdConv = l.value(0).toDouble();
            if (!l.value(1).toString().trimmed().isEmpty())
                it.sFatConv = l.value(1).toString().trimmed();
            it.iCodEst = l.value(2).isNull() ? -1 : l.value(2).toInt();
        }
        it.dQtdEntr = it.sFatConv == QLatin1String("M") ? x.dQtd * it.dQtdConv : x.dQtd / it.dQtdConv;
        // Earlier returns of a product are counted against its positions in order.
        double& resto = devolvida[it.iCodEst];
        it.dJaDevolvida = it.iCodEst > 0 ? std::min(resto, it.dQtdEntr) : 0;
        if (it.iCodEst > 0)
            resto -= it.dJaDevolvida;
        it.dQtdDev = it.dQtdEntr - it.dJaDevolvida;
        it.valCmp = TCentavos::DeReais(it.dQtdEntr > 0 ? (x.iValProd - x.iDesconto).Reais() / it.dQtdEntr : 0);
        m_itens << it;
    }
    return true;
}

TCentavos TDevolucaoEntrada::parteDoPago(const TItem& it)
{
    // The share of what the item cost (its value less its discount) that the quantity returned
    // is: the whole item gives back exactly what was paid, whatever its unit value's cents.
    if (!(it.dQtdEntr > 0))
        return TCentavos();
    return (it.xml.iValProd - it.xml.iDesconto).Vezes(it.dQtdDev / it.dQtdEntr);
}

QHash<int, double> TDevolucaoEntrada::devolvidas() const
{
    // What earlier returns of this NF-e sent back, per product.
    QHash<int, double> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT I.CM_COD_EST, SUM(I.CM_QTD_PEC) FROM TAB_ITE_DEV I "
                                               "WHERE EXISTS (SELECT 1 FROM TAB_CAB_DANFE C WHERE C.CM_COD_DEV = I.CM_COD_DEV "
                                               "AND C.CM_CHV_NFE_REF = ?) GROUP BY I.CM_COD_EST"),
                                {m_nfe.sChave});
    while (q.next())
        r.insert(q.value(0).toInt(), q.value(1).toDouble());
    return r;
}

QString TDevolucaoEntrada::excedeDevolvidas()
{
    // Counted again under the entry's row, taken for this unit: another station may have
    // concluded a return of the same NF-e since this one was loaded, and two such conclusions
    // take turns here.
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_NF SET CM_COD_NF = CM_COD_NF WHERE CM_COD_NF = ?"), {m_iCodEntrada});
    QHash<int, double> devolvida = devolvidas();
    for (TItem& it : m_itens) {
        double& resto = devolvida[it.iCodEst];
        const double ja = it.iCodEst > 0 ? std::min(resto, it.dQtdEntr) : 0;
        if (it.iCodEst > 0)
            resto -= ja;
        if (ja > it.dJaDevolvida)
            it.dJaDevolvida = ja;
    }
    for (const TItem& it : m_itens)
        if (it.bMarcado && it.dQtdDev > it.dQtdEntr - it.dJaDevolvida + 1e-9)
            return s("O item número: ") + QString::number(it.xml.iPosicao) + QLatin1Char('\n') +
                   s("A quantidade a ser devolvida não pode ser maior que a quantidade ainda não devolvida. Já foram "
                     "devolvidas ") +
                   Texto::FormatFloat(QStringLiteral("0.##"), it.dJaDevolvida) + s(" desse item.");
    return {};
}

QString TDevolucaoEntrada::Confere() const
{
    bool algum = false;
    for (const TItem& it : m_itens) {
        if (!it.bMarcado)
            continue;
        algum = true;
        const QString pre = s("O item número: ") + QString::number(it.xml.iPosicao) + QLatin1Char('\n');
        if (!(it.dQtdDev > 0))
            return pre + s("A quantidade a ser devolvida deve ser maior que zero. Não é possível gerar a devolução com "
                           "esse produto marcado.");
        if (it.dQtdDev > it.dQtdEntr + 1e-9)
            return pre + s("A quantidade a ser devolvida não pode ser maior que a quantidade de entrada.");
        if (it.dQtdDev > it.dQtdEntr - it.dJaDevolvida + 1e-9)
            return pre + s("A quantidade a ser devolvida não pode ser maior que a quantidade ainda não devolvida. Já "
                           "foram devolvidas ") +
                   Texto::FormatFloat(QStringLiteral("0.##"), it.dJaDevolvida) + s(" desse item.");
        if (it.iCodEst == -1 &&
            Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_ITE_NF WHERE CM_COD_NF = ? AND CM_NUM_ITE_XML = ?"),
                          {m_iCodEntrada, it.xml.iPosicao})
                    .toInt() == 0)
            return pre + s("presente no XML da NF-e não foi localizado na entrada. Não é possível gerar a devolução com "
                           "esse produto marcado.");
        if (Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {it.iCodEst})
                .toInt() == 0)
            return pre + s("presente no XML da NF-e e na entrada não foi localizado no CADASTRO DE PRODUTOS. Não é "
                           "possível gerar a devolução com esse produto marcado.");
    }
    if (!algum)
        return s("Nenhum item MARCADO.");
    return {};
}

int TDevolucaoEntrada::Conclui()
{
    IMensagens& msg = m_p.Mensagens();
    const QString erro = Confere();
    if (!erro.isEmpty()) {
        msg.Aviso(erro, kAviso);
        return -1;
    }
    const QDateTime agora = m_p.DataHoraServidor();
    const QDate hoje = agora.date();
    // The return's NF-e is dated by the fiscal clock, as every fiscal document.
    const QDateTime fiscal = RelogioFiscal::Agora(m_p);
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        if (const QString excede = excedeDevolvidas(); !excede.isEmpty()) {
            msg.Aviso(excede, kAviso);
            return -1;
        }
        // The return, numbered supplier_key.
        const int iCodDev = m_p.PostaIncrementa(
            QStringLiteral("TAB_CAD_DEV"), QStringLiteral("CM_COD_DEV"), [&](int chave, QString& e, bool& duplicada) {
                QSqlQuery q(m_p.DBAUTO());
                q.prepare(QStringLiteral("INSERT INTO TAB_CAD_DEV (CM_COD_DEV, CM_DAT_DEV, CM_COD_FOR, CM_NUM_DEV) "
                                         "VALUES (?, ?, ?, ?)"));
                q.addBindValue(chave);
                q.addBindValue(hoje);
                q.addBindValue(m_iCodFor);
                q.addBindValue(Devolucoes::NumeroDeEntrada(m_iCodFor, chave));
                if (q.exec())
                    return true;
                e = TErroBanco::texto(q.lastError());
                duplicada = TDMPrincipal::ErroChaveDuplicada(q.lastError().nativeErrorCode(), e);
                return false;
            });
        if (iCodDev < 1) {
            msg.Aviso(s("Não foi possível salvar o registro. Tente novamente."), kAviso);
            return -1;
        }
        for (const TItem& it : m_itens) {
            if (!it.bMarcado)
                continue;
            const int c = m_p.InsereLinhaIncrementa(
                QStringLiteral("TAB_ITE_DEV"), QStringLiteral("CM_COD_ITE_DEV"),
                {{QStringLiteral("CM_COD_DEV"), iCodDev},
                 {QStringLiteral("CM_COD_EST"), it.iCodEst},
                 {QStringLiteral("CM_COD_PROD"), it.xml.sCodProd},
                 {QStringLiteral("CM_DES_PROD"), it.xml.sDescricao},
                 {QStringLiteral("CM_VAL_UNI"), it.valCmp.ParaColuna()},
                 {QStringLiteral("CM_QTD_PEC"), it.dQtdDev},
                 {QStringLiteral("CM_VAL_TOT"), parteDoPago(it).ParaColuna()},
                 {QStringLiteral("CM_DAT_SAI"), hoje}});
            if (c < 1)
                throw TErroBanco(QSqlError(s("Não foi possível salvar o item da devolução."), QString(), QSqlError::StatementError));
        }

        // The model NF-e: the latest return NF-e of model 55, whose series, finality, payment,
        // freight and nature of operation the new one starts from.
        QVariantMap modelo;
        {
            QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                        QStringLiteral("SELECT FIRST 1 CM_MOD_ELO, CM_SER_IE, CM_FIN_ALD, CM_FOR_PGT, CM_MOD_FRETE, "
                                                       "CM_NAT_OPE, CM_TIP_EMI, CM_JUST_DPEC, CM_TIP_AMB FROM TAB_CAB_DANFE "
                                                       "WHERE CM_COD_DEV > 0 ORDER BY CM_COD_DANFE DESC"));
            if (q.next() && q.value(0).toString().trimmed() == QLatin1String("55"))
                for (int i = 0; i < q.record().count(); ++i)
                    modelo.insert(q.record().fieldName(i), q.value(i));
        }
        QString ufEmpresa, ufFornec, razao;
        ufEmpresa = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_UF FROM TAB_CAD_AUT")).toString().trimmed();
        {
            QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC, CM_UF_FOR FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"),
                                        {m_iCodFor});
            if (q.next()) {
                razao = q.value(0).toString();
                ufFornec = q.value(1).toString().trimmed();
            }
        }
        // The fiscal settings, where the database has them.
        QVariant tipAmb = modelo.value(QStringLiteral("CM_TIP_AMB"));
        bool bContingencia = false;
        if (Sql::ExisteTabela(m_p.DBAUTO(), QStringLiteral("TAB_NFE_CFG"))) {
            QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_TIP_AMB, CM_EMI_SCAN FROM TAB_NFE_CFG"));
            if (q.next()) {
                tipAmb = q.value(0).toInt();
                bContingencia = q.value(1).toString().trimmed() == QLatin1String("S");
            }
        }
        int tipEmi = modelo.value(QStringLiteral("CM_TIP_EMI")).toInt();
        if (tipEmi == 6 || tipEmi == 7 || tipEmi <= 0)
            tipEmi = 1;
        if (bContingencia)
            tipEmi = 3;
        QVariantMap cab{{QStringLiteral("CM_COD_DEV"), iCodDev},
                        {QStringLiteral("CM_COD_FOR"), m_iCodFor},
                        {QStringLiteral("CM_COD_CLI"), -1},
                        {QStringLiteral("CM_RAZ_SOC"), razao},
                        {QStringLiteral("CM_DES_TINO"), ufEmpresa != ufFornec ? 2 : 1},
                        {QStringLiteral("CM_LOC_ENTRG"), QStringLiteral("N")},
                        {QStringLiteral("CM_LOC_RETIR"), QStringLiteral("N")},
                        {QStringLiteral("CM_LYT_DANFE"), 1},
                        {QStringLiteral("CM_TIP_OPE"), 1},
                        {QStringLiteral("CM_CONSU_FINAL"), 1},
                        {QStringLiteral("CM_IND_PRES"), 9},
                        {QStringLiteral("CM_TIP_AMB"), tipAmb.isNull() ? QVariant(QMetaType(QMetaType::Int)) : tipAmb},
                        {QStringLiteral("CM_DAT_EMI"), fiscal.date()},
                        {QStringLiteral("CM_HOR_EMI"), fiscal.time()},
                        {QStringLiteral("CM_NOVO_HORA_EMI"), fiscal.time()},
                        {QStringLiteral("CM_DAT_ENT_SAI"), fiscal.date()},
                        {QStringLiteral("CM_DAT_SV"), fiscal.date()},
                        {QStringLiteral("CM_REF_ECF"), QStringLiteral("N")},
                        {QStringLiteral("CM_SER_IE"), modelo.value(QStringLiteral("CM_SER_IE"), nuloDevEntrada())},
                        {QStringLiteral("CM_FIN_ALD"), modelo.value(QStringLiteral("CM_FIN_ALD"), 0)},
                        {QStringLiteral("CM_FOR_PGT"), modelo.value(QStringLiteral("CM_FOR_PGT"), 0)},
                        {QStringLiteral("CM_MOD_FRETE"), modelo.value(QStringLiteral("CM_MOD_FRETE"), 0)},
                        {QStringLiteral("CM_NAT_OPE"), modelo.value(QStringLiteral("CM_NAT_OPE"), nuloDevEntrada())},
                        {QStringLiteral("CM_MOD_ELO"), QStringLiteral("55")},
                        {QStringLiteral("CM_CALC_PADRAO"), QStringLiteral("S")},
                        {QStringLiteral("CM_TIP_EMI"), tipEmi},
                        {QStringLiteral("CM_CHV_NFE_REF"), m_nfe.sChave}};
        if (bContingencia) {
            cab.insert(QStringLiteral("CM_DAT_DPEC"), fiscal.date());
            cab.insert(QStringLiteral("CM_HOR_DPEC"), fiscal.time());
            cab.insert(QStringLiteral("CM_JUST_DPEC"), modelo.value(QStringLiteral("CM_JUST_DPEC"), nuloDevEntrada()));
        }
        const int iCodDanfe = m_p.InsereLinhaIncrementa(QStringLiteral("TAB_CAB_DANFE"), QStringLiteral("CM_COD_DANFE"), cab);
        if (iCodDanfe < 1)
            throw TErroBanco(QSqlError(s("Não foi possível salvar o documento da NF-e."), QString(), QSqlError::StatementError));
        if (m_p.InsereLinhaIncrementa(QStringLiteral("TAB_CTR_DANFE"), QStringLiteral("CM_COD_CTR_DANFE"),
                                      {{QStringLiteral("CM_COD_DANFE"), iCodDanfe},
                                       {QStringLiteral("CM_COD_DEV"), iCodDev},
                                       {QStringLiteral("CM_COD_OS"), -1},
                                       {QStringLiteral("CM_COD_VND"), -1},
                                       {QStringLiteral("CM_COD_NF"), -1}}) < 1)
            throw TErroBanco(QSqlError(s("Não foi possível salvar o documento da NF-e."), QString(), QSqlError::StatementError));

        const bool bIpiDevolvido = cab.value(QStringLiteral("CM_FIN_ALD")).toInt() == 4;
        TFrmQuerys1 querys(m_p);
        querys.bEscolhe = false;
        int n = 0;
        for (const TItem& it : m_itens) {
            if (!it.bMarcado)
                continue;
            ++n;
            QSqlQuery p = Sql::Consulta(m_p.DBAUTO(),
                                        QStringLiteral("SELECT CM_NCM, CM_EXT_IPI, CM_UNI_DAD, CM_ORI_GEM, CM_POR_CNT_TRIB, "
                                                       "CM_FONTE_TRIB, CM_VAL_IVA, CM_COD_EAN, CM_CEST FROM TAB_CAD_PROD "
                                                       "WHERE CM_COD_EST = ?"),
                                        {it.iCodEst});
            p.next();
            QString cest = p.value(8).toString().trimmed();
            if (cest.isEmpty() && !p.value(0).toString().trimmed().isEmpty())
                cest = querys.DevolveCest(p.value(0).toString().trimmed());
            const TCentavos total = parteDoPago(it);
            // Four decimals, as the line's column keeps them: quantity times unit is the total.
            const double unitario =
                it.dQtdEntr > 0 ? std::round((it.xml.iValProd - it.xml.iDesconto).Reais() / it.dQtdEntr * 10000.0) / 10000.0 : 0;
            const double fracao = it.dQtdEntr > 0 ? it.dQtdDev / it.dQtdEntr : 0;
            // The taxes of the item as bought, in the share of the quantity returned. A return
            // declares the IPI it gives back as returned IPI, which the note's total counts: in
            // the other charges too it would be counted twice.
            const TCentavos outras = (bIpiDevolvido ? it.xml.iSt : it.xml.iIpi + it.xml.iSt).Vezes(fracao);
            QVariantMap l{{QStringLiteral("CM_COD_DANFE"), iCodDanfe},
                          {QStringLiteral("CM_REG_TRI"), QStringLiteral("S")},
                          {QStringLiteral("CM_COD_EST"), it.iCodEst},
                          {QStringLiteral("CM_PC_SV"), QStringLiteral("PC")},
                          {QStringLiteral("CM_COD_PROD"), it.xml.sCodProd},
                          {QStringLiteral("CM_DES_PROD"), it.xml.sDescricao},
                          {QStringLiteral("CM_NCM"), p.value(0)},
                          {QStringLiteral("CM_EXT_IPI"), p.value(1)},
                          {QStringLiteral("CM_UNI_DAD"), p.value(2)},
                          {QStringLiteral("CM_ORI_GEM"), p.value(3)},
                          {QStringLiteral("CM_POR_CNT_TRIB"), p.value(4)},
                          {QStringLiteral("CM_FONTE_TRIB"), p.value(5)},
                          {QStringLiteral("CM_VAL_IVA"), p.value(6)},
                          {QStringLiteral("CM_UNI_TRIB"), p.value(2)},
                          {QStringLiteral("CM_EAN_TRIB"), p.value(7)},
                          {QStringLiteral("CM_QTD_VND"), it.dQtdDev},
                          {QStringLiteral("CM_QTD_TRIB"), it.dQtdDev},
                          {QStringLiteral("CM_VAL_UNI"), unitario},
                          {QStringLiteral("CM_VAL_UNI_TRIB"), unitario},
                          {QStringLiteral("CM_VAL_TOT"), total.ParaColuna()},
                          {QStringLiteral("CM_TOT_DESCONTO"), 0},
                          {QStringLiteral("CM_IND_TOT"), 1},
                          {QStringLiteral("CM_CALC_PADRAO"), QStringLiteral("S")},
                          {QStringLiteral("CM_CALC_AUTO"), QStringLiteral("S")},
                          {QStringLiteral("CM_PROD_COMB"), QStringLiteral("N")},
                          {QStringLiteral("CM_SEM_MVA"), QStringLiteral("N")},
                          {QStringLiteral("CM_TIP_CALC_IPI"), 1},
                          {QStringLiteral("CM_NUM_ITE_PED"), QString::number(n)},
                          {QStringLiteral("CM_CEST"), cest},
                          {QStringLiteral("CM_TOT_OUTRAS"), outras.ParaColuna()},
                          {QStringLiteral("CM_CSOSN"), 900},
                          {QStringLiteral("CM_CST_PIS"), QStringLiteral("99")},
                          {QStringLiteral("CM_CST_COFINS"), QStringLiteral("99")}};
            if (it.xml.iIpi.Positivo()) {
                const double perc = Texto::RoundTo2(it.dQtdDev * 100.0 / it.dQtdEntr, -2);
                l.insert(QStringLiteral("CM_PERC_DEV"), perc);
                l.insert(QStringLiteral("CM_IPI_DEV"), it.xml.iIpi.Percentual(perc).ParaColuna());
            }
            if (it.xml.iIcms.Positivo()) {
                l.insert(QStringLiteral("CM_BC_ICMS"), total.ParaColuna());
                if (it.xml.dAliqIcms > 0) {
                    l.insert(QStringLiteral("CM_ALQ_ICMS"), it.xml.dAliqIcms);
                    l.insert(QStringLiteral("CM_TOT_ICMS"), total.Percentual(it.xml.dAliqIcms).ParaColuna());
                }
            }
            if (m_p.InsereLinhaIncrementa(QStringLiteral("TAB_ITEM_DANFE"), QStringLiteral("CM_COD_ITE_DANFE"), l) < 1)
                throw TErroBanco(QSqlError(s("Não foi possível salvar o item da NF-e."), QString(), QSqlError::StatementError));
        }
        uow.Confirma();
        return iCodDev;
    } catch (const TErroBanco& e) {
        msg.Erro(s("Não foi possível gerar a devolução: ") + e.Mensagem(), kAviso);
        return -1;
    }
}
