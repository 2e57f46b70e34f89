#include "products/TributosProd.h"

#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "taxes/ManutTributos.h"
#include "taxes/TabIBPT.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kNaoSalvouTributosProd = QStringLiteral("Não foi possível salvar o registro. Tente novamente");

struct TTabelaUFDef {
    const char* tabela;
    const char* chave;
    const char* existe; // the part of the table that tells it exists
};

TTabelaUFDef defTabelaUF(TTributosProd::TTabelaUF t)
{
    switch (t) {
    case TTributosProd::TTabelaUF::Icms: return {"TAB_ICMS_PROD", "CM_COD_ICMS_PROD", "CM_COD_UF <= 12"};
    case TTributosProd::TTabelaUF::Mva: return {"TAB_MVA_PROD", "CM_COD_MVA", "CM_COD_UF <= 12"};
    case TTributosProd::TTabelaUF::Interestadual: return {"TAB_ICMS_INTER_PROD", "CM_COD_ICMS_INTER_PROD", "1 = 1"};
    case TTributosProd::TTabelaUF::Fcp: return {"TAB_FCP_UF_PROD", "CM_COD_FCP_PROD", "CM_UF <= 'GO'"};
    }
    return {};
}

QVariantMap linhaTributosProd(QSqlQuery& q)
{
    QVariantMap r;
    if (!q.next())
        return r;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        r.insert(rec.fieldName(i), q.value(i));
    return r;
}

} // namespace

TTributosProd::TTributosProd(TDMPrincipal& principal) : m_p(principal) {}

// ---- ICMS situations ---------------------------------------------------------------------------

QList<TTributosProd::TSituacao> TTributosProd::Situacoes(int iCodEst) const
{
    QList<TSituacao> r;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT T.CM_COD_TRIB_PROD, T.CM_TIP_SITU, T.CM_COD_SITU, T.CM_ICMS_PDR, "
                             "(SELECT FIRST 1 S.CM_DES_CRI FROM TAB_SITU_TRIB S WHERE S.CM_TIP_SITU = T.CM_TIP_SITU "
                             "AND S.CM_COD_SITU = T.CM_COD_SITU) FROM TAB_TRIB_PROD T WHERE T.CM_COD_EST = :EST "
                             "ORDER BY T.CM_COD_TRIB_PROD"));
    q.bindValue(QStringLiteral(":EST"), iCodEst);
    Executa(q);
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                  q.value(4).toString(), q.value(3).toString().trimmed() == QLatin1String("S")});
    return r;
}

bool TTributosProd::TemModeloIcms() const
{
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT FIRST 1 CM_COD_TRIB_PROD FROM TAB_TRIB_PROD WHERE CM_COD_EST = -5"));
    return q.next();
}

void TTributosProd::ExcluiModeloIcms()
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_TRIB_PROD WHERE CM_COD_EST = -5"));
}

bool TTributosProd::ExcluiSituacao(int iChave)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_TRIB_PROD WHERE CM_COD_TRIB_PROD = ?"), {iChave}) > 0;
}

bool TTributosProd::DefinePadrao(int iChave)
{
    // One standard row per product: the documents read the first marked one, so the others
    // lose their mark in the same statement.
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_TRIB_PROD SET CM_ICMS_PDR = CASE WHEN CM_COD_TRIB_PROD = ? THEN 'S' ELSE 'N' END "
                                         "WHERE CM_COD_EST = (SELECT T.CM_COD_EST FROM TAB_TRIB_PROD T WHERE T.CM_COD_TRIB_PROD = ?)"),
                          {iChave, iChave})
        > 0;
}

// ---- per-state tables --------------------------------------------------------------------------

QString TTributosProd::NomeTabela(TTabelaUF tabela)
{
    return QString::fromLatin1(defTabelaUF(tabela).tabela);
}

bool TTributosProd::TemTabela(TTabelaUF tabela, int iCodEst) const
{
    const TTabelaUFDef d = defTabelaUF(tabela);
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE CM_COD_EST = :EST AND %3")
                  .arg(QString::fromLatin1(d.chave), QString::fromLatin1(d.tabela), QString::fromLatin1(d.existe)));
    q.bindValue(QStringLiteral(":EST"), iCodEst);
    Executa(q);
    return q.next();
}

bool TTributosProd::CriaTabela(TTabelaUF tabela, int iCodEst)
{
    if (iCodEst <= 0 || TemTabela(tabela, iCodEst))
        return false;
    const TTabelaUFDef d = defTabelaUF(tabela);
    QString sql;
    switch (tabela) {
    case TTabelaUF::Icms:
        sql = QStringLiteral("INSERT INTO TAB_ICMS_PROD (CM_COD_ICMS_PROD, CM_COD_EST, CM_ALQ_ICMS, CM_UF, CM_COD_UF) "
                             "VALUES (:CHAVE, :EST, 0, :UF, :CODUF)");
        break;
    case TTabelaUF::Mva:
        sql = QStringLiteral("INSERT INTO TAB_MVA_PROD (CM_COD_MVA, CM_COD_EST, CM_ALQ_MVA, CM_UF, CM_COD_UF) "
                             "VALUES (:CHAVE, :EST, 0, :UF, :CODUF)");
        break;
    case TTabelaUF::Interestadual:
        sql = QStringLiteral("INSERT INTO TAB_ICMS_INTER_PROD (CM_COD_ICMS_INTER_PROD, CM_COD_EST, CM_UF_DEST, "
                             "CM_ALQ_ICMS_INTER, CM_PERC_PARTILHA_INTER) VALUES (:CHAVE, :EST, :UF, 12, 100)");
        break;
    case TTabelaUF::Fcp:
        sql = QStringLiteral("INSERT INTO TAB_FCP_UF_PROD (CM_COD_FCP_PROD, CM_COD_EST, CM_UF, CM_FCP) VALUES (:CHAVE, :EST, :UF, 0)");
        break;
    }
    const bool bCodUF = sql.contains(QLatin1String(":CODUF"));
    QList<QPair<QString, int>> estados;
    {
        QSqlQuery q(m_p.DBAUTO());
        Executa(q, QStringLiteral("SELECT CM_UF, CM_COD_UF FROM TAB_CAD_UF ORDER BY CM_COD_UF"));
        while (q.next())
            estados.append({q.value(0).toString().trimmed(), q.value(1).toInt()});
    }
    // The whole table or nothing: a failure half-way leaves no partial table to pass for one.
    TUnitOfWork uow(m_p.DBAUTO());
    for (const auto& e : estados) {
        QVariantMap v{{QStringLiteral("EST"), iCodEst}, {QStringLiteral("UF"), e.first}};
        if (bCodUF)
            v.insert(QStringLiteral("CODUF"), e.second);
        QString erro;
        if (m_p.InsereIncrementa(QString::fromLatin1(d.tabela), QString::fromLatin1(d.chave), sql, v, &erro) <= 0)
            throw TErroBanco(erro.isEmpty() ? kNaoSalvouTributosProd : erro);
    }
    uow.Confirma();
    return true;
}

void TTributosProd::ExcluiTabela(TTabelaUF tabela, int iCodEst)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM %1 WHERE CM_COD_EST = ?").arg(NomeTabela(tabela)), {iCodEst});
}

QString TTributosProd::VerificaFcp(const QVariant& valor)
{
    const QString sErro = s("O percentual do FCP deve estar entre 0 e 100.");
    double v = 0;
    if (valor.metaType().id() == QMetaType::QString) {
        if (!Texto::LeNumero(valor.toString(), v))
            return sErro;
    } else if (valor.isNull()) {
        return {};
    } else {
        bool ok = false;
        v = valor.toDouble(&ok);
        if (!ok)
            return sErro;
    }
    qint64 centesimos = 0;
    if (!Colunas::Escalado(v, 2, centesimos) || centesimos < 0 || centesimos > 10000)
        return sErro;
    return {};
}

QList<int> TTributosProd::AliquotasInterestaduais() { return {4, 7, 12}; }
QList<int> TTributosProd::PartilhasInterestaduais() { return {40, 60, 80, 100}; }

QString TTributosProd::TextoPartilha(int iPartilha)
{
    switch (iPartilha) {
    case 40: return QStringLiteral("40% em 2016");
    case 60: return QStringLiteral("60% em 2017");
    case 80: return QStringLiteral("80% em 2018");
    case 100: return QStringLiteral("100% a partir de 2019");
    default: return QString::number(iPartilha);
    }
}

// ---- IVA and the old fields ----------------------------------------------------------------------

void TTributosProd::DefineIvaTodos(double dValor)
{
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_PROD SET CM_VAL_IVA = ?"), {dValor});
}

QString TTributosProd::TextoDadosAntigos(const QString& sCst, const QString& sCsosn, const QString& sAliquota,
                                         const QString& sTributacao)
{
    return QStringLiteral("DADOS ANTIGOS:\r       CST:%1\r     CSOSN:%2\r    % ICMS:%3\rTRIBUTAÇÃO:%4")
        .arg(sCst, sCsosn, sAliquota, sTributacao);
}

QString TTributosProd::TextoTributacao(const QString& sCodigo)
{
    const QString c = sCodigo.trimmed().toUpper();
    if (c == QLatin1String("II"))
        return QStringLiteral("Isento");
    if (c == QLatin1String("NN"))
        return s("Não Incidência");
    if (c == QLatin1String("FF"))
        return s("Substituição tributária");
    if (c == QLatin1String("T"))
        return QStringLiteral("Tributado");
    return {};
}

QString TTributosProd::AliquotaAntiga(const QVariant& vCodAlq) const
{
    if (vCodAlq.isNull())
        return {};
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_VAL_ALQ FROM TAB_CAD_ALQ WHERE CM_COD_ALQ = :COD"));
    q.bindValue(QStringLiteral(":COD"), vCodAlq.toInt());
    Executa(q);
    return q.next() && !q.value(0).isNull() ? Texto::FormatFloat(QStringLiteral("#0.00"), q.value(0).toDouble()) : QString();
}

// ---- the seven taxes -----------------------------------------------------------------------------

const QList<TTributosProd::TDefImposto>& TTributosProd::Impostos()
{
    static const QList<TDefImposto> lista = {
        {TImposto::Pis, "PIS", "Pis", "CM_PIS_PDR", "TAB_PIS_PROD", "CM_COD_PIS_PROD", "Usar PIS padrão", "PIS Padrão",
         "TFrmPISPadrao", "TFrmPisProduto", "bPISPadrao", "bDesmarcaPISPadrao", "PIS", "PIS", "PIS"},
        {TImposto::PisSt, "PIS", "PisST", "CM_PIS_ST_PDR", "TAB_PIS_ST_PROD", "CM_COD_PIS_ST_PROD", "Usar PIS ST padrão",
         "PIS ST Padrão", "TFrmPISSTPadrao", "TFrmPisSTProduto", "bPISSTPadrao", "bDesmarcaPISSTPadrao", "PIS-ST", "PIS-ST",
         "PIS-ST"},
        {TImposto::Cofins, "COFINS", "Cofins", "CM_COFINS_PDR", "TAB_COFINS_PROD", "CM_COD_COFINS_PROD", "Usar COFINS padrão",
         "COFINS Padrão", "TFrmCOFINSPadrao", "TFrmCofinsProduto", "bCOFINSPadrao", "bDesmarcaCOFINSPadrao", "COFINS", "COFINS",
         "COFINS"},
        {TImposto::CofinsSt, "COFINS", "CofinsST", "CM_COFINS_ST_PDR", "TAB_COFINS_ST_PROD", "CM_COD_COFINS_ST_PROD",
         "Usar COFINS ST padrão", "COFINS ST Padrão", "TFrmCOFINSSTPadrao", "TFrmCofinsSTProduto", "bCOFINSSTPadrao",
         "bDesmarcaCOFINSSTPadrao", "COFINS-ST", "COFINS-ST", "COFINS-ST"},
        {TImposto::Ipi, "IPI", "IPI", "CM_IPI_PDR", "TAB_IPI_PROD", "CM_COD_IPI_PROD", "Usar IPI padrão", "IPI Padrão",
         "TFrmIPIPadrao", "TFrmIPIProd", "bIPIPadrao", "bDesmarcaIPIPadrao", "IPI", "IPI", "IPI"},
        {TImposto::IcmsNfce, "NFC-e", "NFCe", "CM_ICMS_NFCE_PDR", "TAB_ICMS_NFCE_PROD", "CM_COD_EST", "Usar ICMS NFC-e padrão",
         "ICMS NFC-e Padrão", "TFrmIcmsNFCePadrao", "TFrmICMSNFCEProduto", "bICMSNFCEPadrao", nullptr, nullptr, "ICMS NFC-e",
         "ICMS NFC-e"},
        {TImposto::IcmsSat, "SAT CF-e", "SAT", "CM_ICMS_SAT_PDR", "TAB_ICMS_SAT_PROD", "CM_COD_EST",
         "Usar ICMS - SAT CF-e padrão", "ICMS SAT CF-e Padrão", "TFrmIcmsSATPadrao", "TFrmICMSSATProduto", "bICMSSATPadrao",
         nullptr, nullptr, "ICMS - SAT CF-e", "ICMS SAT CF-e"},
    };
    return lista;
}

const TTributosProd::TDefImposto& TTributosProd::Def(TImposto imposto)
{
    return Impostos().at(static_cast<int>(imposto));
}

QString TTributosProd::PerguntaMarca(const TDefImposto& d)
{
    return s("Essa função irá MARCAR o campo: usar %1 padrão - de todos os produtos que não possuem %2 específico. "
             "Essa função pode demorar alguns minutos. Deseja continuar?")
        .arg(s(d.sNomeMarca), s(d.sNomeEspecifico));
}

QString TTributosProd::PerguntaDesmarca(const TDefImposto& d)
{
    const QString fim = s("\rEssa função pode demorar alguns minutos. Deseja continuar?");
    if (d.imposto == TImposto::CofinsSt)
        return s("Essa função irá DESMARCAR o campo \"usar COFINS-ST padrão\" de todos os produtos.") + fim;
    return s("Essa função irá DESMARCAR o campo: usar %1 padrão - de todos os produtos.").arg(s(d.sNomeMarca)) + fim;
}

QString TTributosProd::AvisoPadrao(const TDefImposto& d)
{
    if (!d.sNome)
        return {};
    return s("Esse produto está marcado para utilizar o %1 padrão, portanto, as definições de %1 específicas não serão "
             "utilizadas na NF-e.")
        .arg(s(d.sNome));
}

QVariantMap TTributosProd::Especifico(TImposto imposto, int iCodEst) const
{
    const TDefImposto& d = Def(imposto);
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT FIRST 1 * FROM %1 WHERE CM_COD_EST = :EST ORDER BY %2")
                  .arg(QString::fromLatin1(d.sTabela), QString::fromLatin1(d.sChave)));
    q.bindValue(QStringLiteral(":EST"), iCodEst);
    Executa(q);
    return linhaTributosProd(q);
}

bool TTributosProd::ExcluiEspecifico(TImposto imposto, int iCodEst)
{
    const TDefImposto& d = Def(imposto);
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM %1 WHERE CM_COD_EST = ?").arg(QString::fromLatin1(d.sTabela)),
                          {iCodEst})
        > 0;
}

// ---- fuel ------------------------------------------------------------------------------------------

QVariantMap TTributosProd::Combustivel(int iCodEst) const
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT FIRST 1 * FROM TAB_PROD_CMB WHERE CM_COD_EST = :EST ORDER BY CM_COD_CMB"));
    q.bindValue(QStringLiteral(":EST"), iCodEst);
    Executa(q);
    return linhaTributosProd(q);
}

int TTributosProd::ChaveCombustivel(int iCodEst) const
{
    const QVariantMap r = Combustivel(iCodEst);
    return r.isEmpty() ? -1 : r.value(QStringLiteral("CM_COD_CMB")).toInt();
}

bool TTributosProd::ExcluiCombustivel(int iCodEst)
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_PROD_CMB WHERE CM_COD_EST = ?"), {iCodEst}) > 0;
}

bool TTributosProd::HaCfopPadrao() const
{
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT FIRST 1 CM_COD_CFOP_PROD FROM TAB_CFOP_PROD WHERE CM_CFOP_PDR = 'S'"));
    return q.next();
}

// ---- approximate taxes ---------------------------------------------------------------------------

bool TTributosProd::PercentualIBPT(const QString& sNCM, const QString& sOrigem, QVariant& percentual) const
{
    qint64 porc = 0;
    if (!TTabIBPT(m_p).Percentual(sNCM, sOrigem, porc))
        return false;
    percentual = TCentesimos::ParaColuna(porc);
    return true;
}

QString TTributosProd::VerificaOrigem(const QString& sTexto, int& iOrigem)
{
    const QString t = sTexto.trimmed();
    if (t.isEmpty())
        return s("Nenhum valor informado.");
    bool ok = false;
    iOrigem = t.toInt(&ok);
    if (!ok)
        return s("Informe apenas números.");
    // The NF-e's origins: 0 to 8.
    if (iOrigem < 0 || iOrigem >= Origens().size())
        return s("Necessário escolher uma opção existente ( 0 a 8 ).");
    return {};
}

QString TTributosProd::VerificaPercentual(const QString& sTexto, double& dPorc)
{
    if (sTexto.trimmed().isEmpty())
        return s("Nenhum valor informado.");
    if (!Texto::LeNumero(sTexto.trimmed(), dPorc))
        return s("Valor informado está incorreto.");
    if (dPorc < 0)
        return s("Valor informado não pode ser menor que zero.");
    return {};
}

QStringList TTributosProd::Origens()
{
    return {s("0 - Nacional, exceto as indicadas nos códigos 3, 4, 5 e 8"),
            s("1 - Estrangeira - Importação direta, exceto a indicada no código 6"),
            s("2 - Estrangeira - Adquirida no mercado interno, exceto a indicada no código 7"),
            s("3 - Nacional - Conteúdo de importação superior a 40% e inferior ou igual a 70%"),
            s("4 - Nacional - Produção em conformidade com os processos produtivos básicos"),
            s("5 - Nacional - Conteúdo de importação inferior ou igual a 40%"),
            s("6 - Estrangeira - Importação direta, sem similar nacional, constante em lista da CAMEX"),
            s("7 - Estrangeira - Adquirida no mercado interno, sem similar nacional, constante em lista da CAMEX"),
            s("8 - Nacional - Conteudo de importação superior a 70%")};
}

QList<QPair<QString, QString>> TTributosProd::TiposItem()
{
    return {{QStringLiteral("00"), QStringLiteral("Mercadoria para Revenda")},
            {QStringLiteral("01"), s("Matéria-Prima")},
            {QStringLiteral("02"), QStringLiteral("Embalagem")},
            {QStringLiteral("03"), QStringLiteral("Produto em Processo")},
            {QStringLiteral("04"), QStringLiteral("Produto Acabado")},
            {QStringLiteral("05"), QStringLiteral("Subproduto")},
            {QStringLiteral("06"), s("Produto Intermediário")},
            {QStringLiteral("07"), QStringLiteral("Material de Uso e Consumo")},
            {QStringLiteral("08"), QStringLiteral("Ativo Imobilizado")},
            {QStringLiteral("09"), s("Serviços")},
            {QStringLiteral("10"), QStringLiteral("Outros insumos")},
            {QStringLiteral("99"), QStringLiteral("Outras")}};
}
