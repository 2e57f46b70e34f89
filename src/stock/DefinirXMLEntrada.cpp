#include "stock/DefinirXMLEntrada.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSet>

bool LeNFeDaEntrada(const QString& sXML, TNFeCompra& nfe, QString& sErro)
{
    TNFeCompra r;
    if (!r.Le(sXML.toUtf8(), &sErro)) {
        if (r.iItemSemNumeros > 0)
            sErro = TNFeCompra::MsgItemSemNumeros(r.iItemSemNumeros);
        return false;
    }
    r.itens.removeIf([](const TItemNFeCompra& it) { return !(it.dQtd > 0); });
    for (TItemNFeCompra& it : r.itens) {
        it.sCodProd = it.sCodProd.toUpper();
        it.sDescricao = it.sDescricao.left(120);
        it.sUnidade = it.sUnidade.left(2);
    }
    nfe = r;
    sErro.clear();
    return true;
}

TDefinirXMLEntrada::TDefinirXMLEntrada(TDMPrincipal& principal) : m_p(principal) {}

bool TDefinirXMLEntrada::Carrega(int iCodEntrada, const QString& sXML)
{
    QString erro;
    TNFeCompra nfe;
    if (!LeNFeDaEntrada(sXML, nfe, erro)) {
        m_p.Mensagens().Aviso(erro, kAviso);
        return false;
    }
    m_iCodEntrada = iCodEntrada;
    m_sXML = sXML;
    m_nfe = nfe;
    ReleLinhas();
    return true;
}

void TDefinirXMLEntrada::ReleLinhas()
{
    m_linhas.clear();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_ITE, CM_NUM_ITE_XML, CM_CFOP_ENT_SPED, CM_QTD_PEC, CM_COD_PEC, "
                                               "CM_DES_ITE, CM_NCM, CM_VAL_UNI, CM_TOT_DESC, CM_CUSTO_UNI FROM TAB_ITE_NF "
                                               "WHERE CM_COD_NF = ? ORDER BY CM_COD_ITE"),
                                {m_iCodEntrada});
    while (q.next()) {
        TLinhaEntrada l;
        l.iCodIte = q.value(0).toInt();
        l.iNumIteXml = q.value(1).toInt();
        l.sCfop = q.value(2).toString().trimmed();
        l.dQtd = q.value(3).toDouble();
        l.sCodPec = q.value(4).toString();
        l.sDesIte = q.value(5).toString();
        l.sNcm = q.value(6).toString();
        l.dValUni = q.value(7).toDouble();
        l.dDesc = q.value(8).toDouble();
        l.dCustoUni = q.value(9).toDouble();
        m_linhas << l;
    }
}

QString TDefinirXMLEntrada::ConfereCfop(const QString& sCfop)
{
    const QString c = sCfop.trimmed();
    if (c.isEmpty())
        return {};
    if (c[0] != QLatin1Char('1') && c[0] != QLatin1Char('2') && c[0] != QLatin1Char('3'))
        return s("CFOP de Entrada inválido! O CFOP de entrada do SPED deve começar com 1, 2 ou 3.");
    bool digitos = true;
    for (const QChar ch : c)
        digitos = digitos && ch.isDigit();
    if (c.size() != 4 || !digitos)
        return s("CFOP de Entrada inválido! O CFOP de entrada do SPED deve conter 4 dígitos.");
    return {};
}

bool TDefinirXMLEntrada::SalvaLinha(int iCodIte, int iNumIteXml, const QString& sCfop)
{
    const QString erro = ConfereCfop(sCfop);
    if (!erro.isEmpty()) {
        m_p.Mensagens().Aviso(erro, kAviso);
        return false;
    }
    try {
        ExecutaComando(m_p.DBAUTO(),
                       QStringLiteral("UPDATE TAB_ITE_NF SET CM_NUM_ITE_XML = ?, CM_CFOP_ENT_SPED = ? WHERE CM_COD_ITE = ?"),
                       {iNumIteXml > 0 ? QVariant(iNumIteXml) : QVariant(QMetaType(QMetaType::Int)),
                        sCfop.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(sCfop.trimmed()),
                        iCodIte});
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    ReleLinhas();
    return true;
}

bool TDefinirXMLEntrada::Conclui()
{
    IMensagens& msg = m_p.Mensagens();
    QSet<int> noXml;
    for (const TItemNFeCompra& it : m_nfe.itens)
        noXml.insert(it.iPosicao);
    QSet<int> vistos;
    for (const TLinhaEntrada& l : m_linhas) {
        if (l.iNumIteXml <= 0) {
            msg.Aviso(s("O: N° ITEM - de todos os produtos devem estar preenchidos!"), kAviso);
            return false;
        }
        if (l.sCfop.isEmpty()) {
            msg.Aviso(s("O: CFOP SPED - de todos os produtos devem estar preenchidos!"), kAviso);
            return false;
        }
        int repeticoes = 0;
        for (const TLinhaEntrada& o : m_linhas)
            repeticoes += o.iNumIteXml == l.iNumIteXml ? 1 : 0;
        if (repeticoes > 1) {
            msg.Aviso(s("O número de item: ") + QString::number(l.iNumIteXml) + QLatin1Char(' ') +
                          s("foi informado mais de uma vez. Não são aceitas repetições nesse campo."),
                      kAviso);
            return false;
        }
        if (!noXml.contains(l.iNumIteXml)) {
            msg.Aviso(s("O número de item: ") + QString::number(l.iNumIteXml) + QLatin1Char(' ') +
                          s("não foi encontrado no XML."),
                      kAviso);
            return false;
        }
    }
    try {
        // One entry per supplier NF-e, as the import keeps it: the same NF-e on a second entry is
        // the same goods in the stock twice.
        const QVariantMap outra = Sql::PrimeiraLinha(m_p.DBAUTO(),
                                                     QStringLiteral("SELECT FIRST 1 CM_COD_NF, CM_NR_NF FROM TAB_CAD_NF "
                                                                    "WHERE CM_CHV_NFE = ? AND CM_COD_NF <> ? ORDER BY CM_COD_NF"),
                                                     {m_nfe.sChave, m_iCodEntrada});
        if (!outra.isEmpty()) {
            msg.Aviso(s("Essa NF-e já está na ENTRADA DE PRODUTO de código %1 (NF número %2). Uma NF-e entra no estoque uma "
                        "única vez, e o XML não foi definido nessa entrada.")
                          .arg(outra.value(s("CM_COD_NF")).toString(), outra.value(s("CM_NR_NF")).toString().trimmed()),
                      kAviso);
            return false;
        }
        if (ExecutaComando(m_p.DBAUTO(),
                           QStringLiteral("UPDATE TAB_CAD_NF SET CM_TEM_NFE = 'S', CM_XML = ?, CM_CHV_NFE = ? WHERE CM_COD_NF = ?"),
                           {m_sXML, m_nfe.sChave, m_iCodEntrada})
            != 1) {
            msg.Aviso(s("Essa entrada foi excluída em outra estação; o XML não foi definido."), kAviso);
            return false;
        }
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem());
        return false;
    }
    return true;
}
