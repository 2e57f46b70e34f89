// The stored codes of payment kinds and document statuses: each table reads back what it writes,
// refuses what it lacks, and is the only place of src/ where a code is written as a literal. The
// source check reads the tree as it is; its own reading is tried on planted lines first.
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "core/StatusLoteNFe.h"
#include "core/TipoFatura.h"
#include "core/TipoItemRelat.h"
#include "core/TipoMovimentoCaixa.h"
#include "core/TipoTransferencia.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(Codigos, EachValueReadsBackFromItsCodeAndUnknownTextFails)
{
    const TFormaPagamento formas[] = {TFormaPagamento::Dinheiro, TFormaPagamento::Cartao,   TFormaPagamento::Cheque,
                                      TFormaPagamento::Boleto,   TFormaPagamento::Vale,     TFormaPagamento::Previsto,
                                      TFormaPagamento::Deposito, TFormaPagamento::Troco,    TFormaPagamento::Duplicata};
    QStringList vistos;
    for (TFormaPagamento f : formas) {
        const QString c = Codigo(f);
        ASSERT_FALSE(c.isEmpty());
        EXPECT_FALSE(vistos.contains(c)) << c.toStdString();
        vistos << c;
        bool ok = false;
        EXPECT_EQ(StrToFormaPagamento(ok, c), f);
        EXPECT_TRUE(ok);
        // A CHAR column comes back padded.
        ok = false;
        EXPECT_EQ(StrToFormaPagamento(ok, c + QStringLiteral("  ")), f);
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(vistos, TodosCodigosFormaPagamento());
    // The codes the tables hold today, so that a slip in the table shows.
    EXPECT_EQ(Codigo(TFormaPagamento::Cartao), QStringLiteral("CAR"));
    EXPECT_EQ(Codigo(TFormaPagamento::Duplicata), QStringLiteral("DPL"));
    EXPECT_EQ(Codigo(TStatusDocumento::EmAberto), QStringLiteral("EM ABERTO"));
    EXPECT_EQ(Codigo(TStatusCurto::Caixa), QStringLiteral("CAIX"));
    EXPECT_EQ(Codigo(TStatusEntrada::ContaAPagar), QStringLiteral("CONTA A PAGAR"));
    EXPECT_EQ(Codigo(TStatusVale::Cancelado), QStringLiteral("CANCELADO"));
    EXPECT_EQ(Codigo(TStatusDiaCaixa::Fechado), QStringLiteral("FECHADO"));
    EXPECT_EQ(Codigo(TStatusDevolucao::Concluida), QStringLiteral("CONCLUIDA"));
    EXPECT_EQ(Codigo(TStatusConta::Pago), QStringLiteral("PAGO"));

    // Unknown text fails; codes compare exactly, as the statements do.
    for (const char* t : {"", "car", "CARTAO", " X", "DINHEIRO"}) {
        bool ok = true;
        StrToFormaPagamento(ok, QString::fromLatin1(t));
        EXPECT_FALSE(ok) << t;
    }
    bool ok = true;
    EXPECT_EQ(StrToStatusDocumento(ok, QStringLiteral("CANCELADA ")), TStatusDocumento::Cancelada);
    EXPECT_TRUE(ok);
    StrToStatusDocumento(ok, QStringLiteral("CANCELADO"));
    EXPECT_FALSE(ok);
    StrToStatusVale(ok, QStringLiteral("CANCELADA"));
    EXPECT_FALSE(ok);
    StrToStatusCurto(ok, QStringLiteral("CARTEIRA"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToStatusEntrada(ok, QStringLiteral("CONTA A PAGAR")), TStatusEntrada::ContaAPagar);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToStatusDiaCaixa(ok, QStringLiteral("ABERTO")), TStatusDiaCaixa::Aberto);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToStatusDevolucao(ok, QStringLiteral("PAGAMENTO")), TStatusDevolucao::Pagamento);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToStatusConta(ok, QStringLiteral("EM ABERTO")), TStatusConta::EmAberto);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Codigo(TStatusParcelaEmprestimo::Pago), QStringLiteral("PAGO"));
    EXPECT_EQ(Codigo(TTipoParcelaEmprestimo::DescontoEmFolha), QStringLiteral("DESC. EM FOLHA"));
    EXPECT_EQ(StrToStatusParcelaEmprestimo(ok, QStringLiteral("EM ABERTO    ")), TStatusParcelaEmprestimo::EmAberto);
    EXPECT_TRUE(ok);
    StrToStatusParcelaEmprestimo(ok, QStringLiteral("QUITADA"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToTipoParcelaEmprestimo(ok, QStringLiteral("DESC. EM FOLHA ")), TTipoParcelaEmprestimo::DescontoEmFolha);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CodigosParaLigar({TFormaPagamento::Boleto, TFormaPagamento::Deposito}),
              (QVariantList{QStringLiteral("BLT"), QStringLiteral("DEP")}));
    EXPECT_EQ(Codigos({TStatusVale::Utilizado, TStatusVale::Emitido}),
              (QStringList{QStringLiteral("UTILIZADO"), QStringLiteral("EMITIDO")}));
    EXPECT_TRUE(ConjuntoCodigos({TStatusDiaCaixa::Aberto, TStatusDiaCaixa::Fechado}).contains(QStringLiteral("FECHADO")));
}

// Orders and counter sales decide a correction and write its status back by these two rules.
TEST(Codigos, CorrectionStartsAtTheRegisterAndWritesBackTheShortForm)
{
    struct Caso {
        const char* status;
        bool corrigivel;
        const char* gravado;
    };
    const Caso casos[] = {
        {"EM ABERTO", false, "ABERTO"}, {"CARTEIRA", true, "CART"},       {"CAIXA", true, "CAIX"},
        {"FATURADA", true, "FATURADA"}, {"QUITADA", true, "QUITADA"},     {"CANCELADA", false, "CANCELADA"},
        {"CORRIGINDO", false, "CORRIGINDO"}, {"", false, ""},
    };
    for (const Caso& c : casos) {
        const QString st = QString::fromLatin1(c.status);
        EXPECT_EQ(StatusCorrigivel(st), c.corrigivel) << c.status;
        EXPECT_EQ(StatusGravavel(st), QString::fromLatin1(c.gravado)) << c.status;
    }
}

TEST(Codigos, MovementInvoiceLimitAndSupplierKindsReadBack)
{
    using M = TTipoMovimentoCaixa;
    // Each value with the code the tables hold today, in the table's order.
    const struct {
        M valor;
        const char* codigo;
    } movimentos[] = {
        {M::Suprimento, "REF"},       {M::Troco, "DTR"},          {M::SangriaDinheiro, "SDIN"},
        {M::SangriaCartao, "SCAR"},   {M::SangriaCheque, "SCHQ"}, {M::SangriaBoleto, "SBLT"},
        {M::SangriaCarteira, "SCSG"}, {M::Carteira, "CSG"},       {M::Desconto, "DES"},
        {M::DescontoOrcamento, "DEO"}, {M::EstornoDinheiro, "DDI"}, {M::EstornoCheque, "DCH"},
        {M::EstornoCartao, "DCA"},    {M::EstornoBoleto, "DBL"},  {M::EstornoCarteira, "DCS"},
        {M::FechamentoCaixa, "FCXA"},
    };
    QStringList vistos;
    for (const auto& m : movimentos) {
        const QString c = QString::fromLatin1(m.codigo);
        EXPECT_EQ(Codigo(m.valor), c);
        bool ok = false;
        EXPECT_EQ(StrToTipoMovimentoCaixa(ok, c + QStringLiteral(" ")), m.valor) << m.codigo;
        EXPECT_TRUE(ok) << m.codigo;
        vistos << c;
    }
    EXPECT_EQ(vistos, TodosCodigosTipoMovimentoCaixa());
    // A movement of a payment stores the payment's code, which no movement kind has.
    for (const QString& c : TodosCodigosFormaPagamento() + QStringList{QStringLiteral("SCH"), QStringLiteral("sdin")}) {
        bool ok = true;
        StrToTipoMovimentoCaixa(ok, c);
        EXPECT_FALSE(ok) << c.toStdString();
    }

    EXPECT_EQ(TodosCodigosTipoFatura(),
              (QStringList{QStringLiteral("NORMAL"), QStringLiteral("AVULSA"), QStringLiteral("SINAL")}));
    bool ok = false;
    EXPECT_EQ(StrToTipoFatura(ok, QStringLiteral("SINAL     ")), TTipoFatura::Sinal);
    EXPECT_TRUE(ok);
    StrToTipoFatura(ok, QString());
    EXPECT_FALSE(ok);

    EXPECT_EQ(Codigo(TLimiteCartao::Debito), QStringLiteral("CAD"));
    EXPECT_EQ(Codigo(TLimiteCartao::Credito), QStringLiteral("CAC"));
    EXPECT_EQ(Codigo(TFormaPagtoFornecedor::Credito), QStringLiteral("CRD"));
    EXPECT_EQ(Codigo(TFormaPagtoFornecedor::CartaoCredito), QStringLiteral("CCR"));
    EXPECT_EQ(Codigo(TFormaPagtoFornecedor::ChequeTerceiro), QStringLiteral("TER"));
    EXPECT_EQ(TodosCodigosLimiteEFornecedor(), (QStringList{QStringLiteral("CAD"), QStringLiteral("CAC"), QStringLiteral("CRD"),
                                                            QStringLiteral("CCR"), QStringLiteral("TER")}));
    EXPECT_EQ(StrToLimiteCartao(ok, QStringLiteral("CAC")), TLimiteCartao::Credito);
    EXPECT_TRUE(ok);
    StrToLimiteCartao(ok, QStringLiteral("CAR"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToFormaPagtoFornecedor(ok, QStringLiteral("TER")), TFormaPagtoFornecedor::ChequeTerceiro);
    EXPECT_TRUE(ok);
    StrToFormaPagtoFornecedor(ok, QStringLiteral("CHQ"));
    EXPECT_FALSE(ok);
}

TEST(Codigos, TransferKindsReadBack)
{
    using T = TTipoTransferencia;
    // Each kind with the code TAB_TRANSF holds today, in the table's order.
    const struct {
        T valor;
        const char* codigo;
    } tipos[] = {
        {T::Suprimento, "SUP"}, {T::Sangria, "SGR"}, {T::Troco, "TRC"}, {T::Transferencia, "TRANSF"},
        {T::Doc, "DOC"},        {T::Ted, "TED"},     {T::Saque, "SAQUE"},
    };
    QStringList vistos;
    for (const auto& t : tipos) {
        const QString c = QString::fromLatin1(t.codigo);
        EXPECT_EQ(Codigo(t.valor), c);
        bool ok = false;
        EXPECT_EQ(StrToTipoTransferencia(ok, c + QStringLiteral("  ")), t.valor) << t.codigo;
        EXPECT_TRUE(ok) << t.codigo;
        vistos << c;
    }
    EXPECT_EQ(vistos, TodosCodigosTipoTransferencia());
    // The change fund's transfer stores the payment kind's own code.
    EXPECT_EQ(Codigo(T::Troco), Codigo(TFormaPagamento::Troco));
    for (const char* c : {"REF", "sup", "SUPRIMENTO", ""}) {
        bool ok = true;
        StrToTipoTransferencia(ok, QString::fromLatin1(c));
        EXPECT_FALSE(ok) << c;
    }
}

TEST(Codigos, CustomReportItemKindsReadBack)
{
    using T = TTipoItemRelat;
    const struct {
        T valor;
        const char* codigo;
    } tipos[] = {{T::Tipo, "TIPO"}, {T::Categ, "CATEG"}, {T::Descr, "DESCR"}};
    QStringList vistos;
    for (const auto& t : tipos) {
        const QString c = QString::fromLatin1(t.codigo);
        EXPECT_EQ(Codigo(t.valor), c);
        bool ok = false;
        EXPECT_EQ(StrToTipoItemRelat(ok, c + QStringLiteral(" ")), t.valor) << t.codigo;
        EXPECT_TRUE(ok) << t.codigo;
        vistos << c;
    }
    EXPECT_EQ(vistos, TodosCodigosTipoItemRelat());
    for (const char* c : {"tipo", "CATEGORIA", ""}) {
        bool ok = true;
        StrToTipoItemRelat(ok, QString::fromLatin1(c));
        EXPECT_FALSE(ok) << c;
    }
}

// ---- the source check ----------------------------------------------------------------------------

// The files that hold the tables.
const QStringList kArquivosDasTabelas = {
    QStringLiteral("core/FormaPagamento.cpp"),
    QStringLiteral("core/StatusDocumento.cpp"),
    QStringLiteral("core/StatusLoteNFe.cpp"),
    QStringLiteral("core/SituacaoRps.cpp"),
    QStringLiteral("core/SituacaoSat.cpp"),
    QStringLiteral("core/TipoMovimentoCaixa.cpp"),
    QStringLiteral("core/TipoFatura.cpp"),
    QStringLiteral("core/TipoTransferencia.cpp"),
};

// Literals equal to a code that are no code: texts shown to the user and words of other columns.
// Each is the file, a piece of its line holding the literal (so that no other literal of the file
// goes free), and why it stays.
struct TPermitido {
    const char* arquivo;
    const char* trecho;
    const char* motivo;
};
const TPermitido kPermitidos[] = {
    {"fiscal/sat/GeraSAT.cpp", "\"CM_TIP_CALC\") == QLatin1String(\"PR\")", "the tax rows' kind of calculation (a percentage), not a status"},
    {"fiscal/sat/ExtratoSAT.cpp", "centro(s(\"CANCELADO\"))", "the cancellation extract's printed heading"},
    {"fiscal/nfse/DanfseNacional.cpp", "return s(\"CANCELADA\");", "the word printed across a cancelled DANFSe"},
    {"fiscal/nfse/FamiliasNFSe.cpp", "\"CM_STA_TUS\", \"CANCELADO\", true", "the FGMAISS family's own word for a cancelled RPS"},
    {"access/FrmConfig.cpp", "QStringLiteral(\"Enviar ao caixa\"), QStringLiteral(\"CAIXA\")", "a setting's value"},
    {"access/Usuarios.cpp", "{QStringLiteral(\"DES\"), desc}", "a bind parameter's name (:DES)"},
    {"access/FrmConfig.cpp", "addTab(TabCaixa, QStringLiteral(\"CAIXA\"))", "a tab's caption"},
    {"cash/FrmAlteraValorPgts.cpp", "new QGroupBox(s(\"CAIXA\")", "a caption"},
    {"invoicing/FrmCaixa.cpp", "setWindowTitle(QStringLiteral(\"CAIXA\"))", "a caption"},
    {"invoicing/FrmCaixa.cpp", "setTitle(QStringLiteral(\"CAIXA\"))", "a caption"},
    {"cash/FrmNovoFechaCaixa.cpp", "new QGroupBox(s(\"CAIXA\")", "a caption"},
    {"cash/FrmNovoSangriaCaixa.cpp", "setTitle(s(\"CAIXA\"))", "a caption"},
    {"cash/FrmNovoSuprimentoCaixa.cpp", "setTitle(s(\"CAIXA\"))", "a caption"},
    {"cash/FrmSelMarcados.cpp", "new QGroupBox(s(\"CAIXA\")", "a caption"},
    {"cash/GrupoCaixa.cpp", "setTitle(s(\"CAIXA\"))", "a caption"},
    {"cash/FrmCtrCxa.cpp", "{\"CAIXA\", \"Caixa\"}", "the movement list's register column"},
    {"cash/FrmCtrCxa.cpp", "campo == QLatin1String(\"CAIXA\")", "the movement list's register column"},
    {"cash/FechaCaixa.cpp", "\"CHEQUE\", \"CARTEIRA\"}", "the closing's printed section names"},
    {"products/ManutCarteira.cpp", "kNomeCarteira = \"CARTEIRA\"", "the name a portfolio invoice carries in CM_NOM_CLI"},
    {"cash/FrmDMImpResumo.cpp", "valor(QStringLiteral(\"CARTEIRA\")", "a printed line's title"},
    {"cash/AbreCaixa.cpp", "p.insert(QStringLiteral(\"SUP\")", "a bind parameter's name (:SUP)"},
    {"cash/DifCaixa.cpp", "DevolveCodCateg(QStringLiteral(\"CAIXA\")", "a finance category's name"},
    {"cash/DifCaixa.cpp", "QStringLiteral(\"CM_TIP_ORIG_DEST\"), QStringLiteral(\"CAIXA\")", "a finance entry's origin kind"},
    {"invoicing/EmAberto.cpp", "indexOf(QStringLiteral(\"SINAL\"))", "a result column's name"},
    {"invoicing/PgtDevProdCli.cpp", "return s(\"CONTA A PAGAR\")", "a payment kind's name as shown"},
    {"invoicing/PgtDevProdCli.cpp", "sNome.trimmed() == QLatin1String(\"CARTEIRA\")", "the name of invoices moved in from the wallet"},
    {"core/Texto.cpp", "{QStringLiteral(\"CXA\"), QStringLiteral(\"CAIXA\")}", "an abbreviation's expansion"},
    {"customers/FrmNovoCadcli.cpp", "new QGroupBox(QStringLiteral(\"CARTEIRA\")", "a caption"},
    {"customers/FrmNovoCadcliCarteira.cpp", "addTab(carteira, QStringLiteral(\"CARTEIRA\"))", "a tab's caption"},
    {"customers/Representantes.cpp", "v[QStringLiteral(\"DEP\")]", "the department field's name"},
    {"finance/FrmCadBcoConta.cpp", "{QStringLiteral(\"CM_TAR_DOC\"), s(\"DOC\")}", "a fee column's title"},
    {"finance/FrmCadBcoConta.cpp", "{QStringLiteral(\"CM_TAR_TED\"), s(\"TED\")}", "a fee column's title"},
    {"fiscal/nfe/emissao/DesfechoNFe.h", "kCancelada = QStringLiteral(\"CANCELADA\")", "the consults' outcome word, no document status"},
    {"fiscal/nfe/preparacao/FrmNovoPrepNFEPaginas.cpp", "\"TabPagamento\", s(\"PAGAMENTO\")", "a tab's caption"},
    {"finance/Transferencia.cpp", "p.insert(QStringLiteral(\"CAD\")", "a bind parameter's name (:CAD)"},
    {"orders/EstadoVec.cpp", "s(\"CAR\"), s(\"MOT\")", "a vehicle kind (car)"},
    {"orders/EstadoVecImpressao.cpp", "t != s(\"CAR\")", "a vehicle kind (car)"},
    {"orders/EstadoVecImpressao.cpp", "t == s(\"CAR\")", "a vehicle kind (car)"},
    {"orders/FrmCtrOrcSV.cpp", "new QLabel(QStringLiteral(\"CANCELADO\")", "a legend's caption"},
    {"orders/FrmCtrOrcSV.cpp", "new QLabel(QStringLiteral(\"EM ABERTO\")", "a legend's caption"},
    {"orders/FrmDMImpOs.cpp", "{Codigo(TStatusDocumento::Carteira), s(\"CARTEIRA\")}", "a printed payment kind's name"},
    {"orders/RecebimentoOs.cpp", "botao == QLatin1String(\"CAIXA\")", "a button's caption"},
    {"sales/RecebimentoVenda.cpp", "botao == QLatin1String(\"CAIXA\")", "a setting's value (CM_BTN_VND)"},
    {"sales/OrcamentoConversao.cpp", "botao == QLatin1String(\"CAIXA\")", "a setting's value (CM_BTN_ORC_VND)"},
    {"products/CadProd.cpp", "{QStringLiteral(\"DES\"), ", "a bind parameter's name (:DES)"},
    {"products/CadSimilar.cpp", "{QStringLiteral(\"DES\"), ", "a bind parameter's name (:DES)"},
    {"products/Complementares.cpp", "{QStringLiteral(\"DES\"), ", "a bind parameter's name (:DES)"},
    {"receivables/FrmPgtOs.cpp", "ImgPago->setText(s(\"PAGO\"))", "a stamp's text"},
    {"receivables/ReciboOs.cpp", "LinhaValor(s(\"CARTEIRA\")", "a printed line's title"},
    {"receivables/RelatPgtCli.cpp", "return s(\"EM ABERTO\")", "a payment's situation as the report shows it"},
    {"money/Razao.cpp", "QStringLiteral(\"CM_DES_CRI\"), QStringLiteral(\"CAIXA\")", "the description of the register's bleed entries"},
    {"posting/Querys1Recebimento.cpp", "CM_DES_CRI = 'CAIXA'", "the description of the register's bleed entries"},
    {"maintenance/MigraFatura.cpp", "QStringLiteral(\"CM_DES_CRI\"), QStringLiteral(\"CAIXA\")", "the description of the migration bleed's receivable"},
    {"payables/LancCtasFornec.cpp", "QStringLiteral(\"ABERTO\")", "a supplier instalment's own status (ABERTO, VENCIDO, QUITADO)"},
    {"taxes/TributosIcms.h", "kNormal = QStringLiteral(\"NORMAL\")", "the normal tax regime of a product's ICMS row (CM_TIP_SITU)"},
    {"fiscal/nfe/emissao/EventosNFe.cpp", "kEvEventosNFe = QStringLiteral(\"EV\")", "an event request's own status (TAB_CANC_NFE, TAB_CAD_CCE)"},
    {"fiscal/nfe/emissao/EventosNFe.cpp", "kPrEventosNFe = QStringLiteral(\"PR\")", "an event request's own status (TAB_CANC_NFE, TAB_CAD_CCE)"},
    {"fiscal/nfe/emissao/EventosNFe.cpp", "CM_STA_TUS = 'PR'", "an event request's own status (TAB_CANC_NFE, TAB_CAD_CCE)"},
    {"fiscal/nfe/emissao/EventosNFe.cpp", "CM_STA_TUS = 'EV'", "an event request's own status (TAB_CANC_NFE, TAB_CAD_CCE)"},
    {"fiscal/nfe/emissao/NovoModuloNFE.cpp", "\"PI\", \"PR\", \"RN\"", "a state (Paraná)"},
    {"fiscal/nfe/preparacao/RegrasPisCofinsNFe.cpp", "!= QLatin1String(\"PR\")", "PIS/COFINS by percentage (CM_TIP_CALC)"},
    {"stock/Devolucoes.cpp", "TAB_CAD_PROD SET CM_STA_TUS = 'AT'", "a product's active status"},
    {"payables/OrigemDestino.cpp", "WHEN 'CAIXA' THEN (SELECT CM_DES_CXA", "a finance entry's origin kind"},
    {"statistics/FrmRelatContas.cpp", "{\"PAGAMENTO\", \"Meio de Pagamento\"}", "a grid column's field name"},
    {"statistics/RelatContas.cpp", "QStringLiteral(\"STATUS\"), QStringLiteral(\"PAGAMENTO\")}", "a result column's name"},
    {"statistics/RelatContas.cpp", "campo(\"PAGAMENTO\")", "a result column's name"},
    {"statistics/RelatContas.cpp", "{QStringLiteral(\"PAGAMENTO\"), l.sPagamento}", "a report field's name"},
    {"statistics/Extrato.cpp", "l.insert(QStringLiteral(\"NORMAL\")", "a report field's name (the line's text not in bold)"},
    {"staff/PagtoProf.cpp", "{QStringLiteral(\"PAGAMENTO DE SALARIO\"), QStringLiteral(\"PAGAMENTO\")}", "a finance entry's description"},
    {"staff/FrmPagtoProf.cpp", "addTab(pg, s(\"PAGAMENTO\"))", "a tab's title"},
    {"maintenance/MigraFinanc.cpp", "kCategCaixa = QStringLiteral(\"CAIXA\")", "a finance category's name"},
    {"maintenance/MigraFinanc.cpp", "kOrigemCaixa = QStringLiteral(\"CAIXA\")", "a finance entry's origin kind"},
    {"maintenance/MigraFinanc.cpp", "kDescrPagamento = QStringLiteral(\"PAGAMENTO\")", "a finance entry's description"},
};

struct TCodigoNaFonte {
    QString arquivo;
    int linha = 0;
    QString literal;
};

// The text of one source with its comments blanked (line breaks kept), string literals intact.
QString CodigosSemComentarios(const QString& sTexto)
{
    QString r = sTexto;
    enum { Codigo, Texto, Caractere, Linha, Bloco } estado = Codigo;
    for (int i = 0; i < r.size(); ++i) {
        const QChar c = r[i];
        const QChar prox = i + 1 < r.size() ? r[i + 1] : QChar();
        switch (estado) {
        case Codigo:
            if (c == QLatin1Char('"'))
                estado = Texto;
            else if (c == QLatin1Char('\''))
                estado = Caractere;
            else if (c == QLatin1Char('/') && prox == QLatin1Char('/')) {
                estado = Linha;
                r[i] = QLatin1Char(' ');
            } else if (c == QLatin1Char('/') && prox == QLatin1Char('*')) {
                estado = Bloco;
                r[i] = QLatin1Char(' ');
            }
            break;
        case Texto:
        case Caractere:
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == (estado == Texto ? QLatin1Char('"') : QLatin1Char('\'')) || c == QLatin1Char('\n'))
                estado = Codigo;
            break;
        case Linha:
            if (c == QLatin1Char('\n'))
                estado = Codigo;
            else
                r[i] = QLatin1Char(' ');
            break;
        case Bloco:
            if (c == QLatin1Char('*') && prox == QLatin1Char('/')) {
                r[i] = r[i + 1] = QLatin1Char(' ');
                ++i;
                estado = Codigo;
            } else if (c != QLatin1Char('\n'))
                r[i] = QLatin1Char(' ');
            break;
        }
    }
    return r;
}

// The literals of one source (sArquivo under src/) that are a stored code ("CAR") or hold one
// quoted as SQL does ("... = 'CAR'"), less the allowed ones.
QList<TCodigoNaFonte> CodigosNaFonte(const QString& sArquivo, const QString& sTexto, const QStringList& asCodigos)
{
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    QList<TCodigoNaFonte> r;
    if (kArquivosDasTabelas.contains(sArquivo))
        return r;
    const QStringList linhas = CodigosSemComentarios(sTexto).split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        QRegularExpressionMatchIterator it = literal.globalMatch(linhas[i]);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const QString dentro = m.captured(1);
            bool bCodigo = asCodigos.contains(dentro);
            for (const QString& c : asCodigos)
                bCodigo = bCodigo || dentro.contains(QLatin1Char('\'') + c + QLatin1Char('\''));
            if (!bCodigo)
                continue;
            bool bPermitido = false;
            for (const TPermitido& p : kPermitidos) {
                // The allowed piece must overlap this literal, not merely stand on its line.
                const QString trecho = QString::fromUtf8(p.trecho);
                const qsizetype iTrecho = sArquivo == QLatin1String(p.arquivo) ? linhas[i].indexOf(trecho) : -1;
                bPermitido = bPermitido
                             || (iTrecho >= 0 && iTrecho < m.capturedEnd() && iTrecho + trecho.size() > m.capturedStart());
            }
            if (!bPermitido)
                r.append({sArquivo, i + 1, m.captured(0)});
        }
    }
    return r;
}

QString CodigosDescreve(const QList<TCodigoNaFonte>& achados)
{
    QString r;
    for (const TCodigoNaFonte& a : achados)
        r += a.arquivo + QLatin1Char(':') + QString::number(a.linha) + QStringLiteral(" writes the code ") + a.literal
             + QLatin1Char('\n');
    return r;
}

QStringList CodigosDoPrograma()
{
    return TodosCodigosFormaPagamento() + TodosCodigosStatus() + TodosCodigosTipoMovimentoCaixa() + TodosCodigosTipoFatura()
           + TodosCodigosLimiteEFornecedor() + TodosCodigosTipoTransferencia();
}

// The batch status's codes are two letters other columns use too (a product's "AT", a state's
// "PR"): they are read where that status is kept, fiscal/ and every source that names its table
// or includes its code table.
bool LeStatusDoLote(const QString& sArquivo, const QString& sTexto)
{
    return sArquivo.startsWith(QLatin1String("fiscal/")) || sTexto.contains(QLatin1String("TAB_LOTE_DANFE"))
           || sTexto.contains(QLatin1String("core/StatusLoteNFe.h"));
}

QList<TCodigoNaFonte> TodosCodigosNaFonte(const QString& sArquivo, const QString& sTexto)
{
    QList<TCodigoNaFonte> r = CodigosNaFonte(sArquivo, sTexto, CodigosDoPrograma());
    if (LeStatusDoLote(sArquivo, sTexto))
        r += CodigosNaFonte(sArquivo, sTexto, TodosCodigosStatusLoteNFe());
    return r;
}

TEST(Codigos, BatchStatusReadsBackAndIsReadWhereItIsKept)
{
    const struct {
        TStatusLoteNFe valor;
        const char* codigo;
    } status[] = {
        {TStatusLoteNFe::Preparada, "PR"},      {TStatusLoteNFe::Enviada, "EV"},           {TStatusLoteNFe::Autorizada, "AT"},
        {TStatusLoteNFe::AutorizadaDpec, "AD"}, {TStatusLoteNFe::AutorizadaOffline, "AO"}, {TStatusLoteNFe::Cancelada, "CN"},
        {TStatusLoteNFe::Denegada, "DN"},       {TStatusLoteNFe::EnviadaDpec, "ED"},
    };
    QStringList vistos;
    for (const auto& c : status) {
        const QString codigo = QString::fromLatin1(c.codigo);
        EXPECT_EQ(Codigo(c.valor), codigo);
        bool ok = false;
        EXPECT_EQ(StrToStatusLoteNFe(ok, codigo + QStringLiteral(" ")), c.valor) << c.codigo;
        EXPECT_TRUE(ok) << c.codigo;
        vistos << codigo;
    }
    EXPECT_EQ(vistos, TodosCodigosStatusLoteNFe());
    for (const char* t : {"", "pr", "AUT", "IN"}) {
        bool ok = true;
        StrToStatusLoteNFe(ok, QString::fromLatin1(t));
        EXPECT_FALSE(ok) << t;
    }

    struct Caso {
        const char* arquivo;
        const char* linha;
        int iAchados;
    };
    const Caso casos[] = {
        {"fiscal/nfe/controle/Plantado.cpp", "if (sStatus == s(\"AT\"))", 1},
        {"fiscal/nfe/emissao/Plantado.cpp", "\"UPDATE X SET CM_STA_TUS = 'PR' WHERE CM_COD_DANFE = ?\"", 1},
        {"fiscal/nfe/emissao/Plantado.cpp", "if (sStatus == Codigo(TStatusLoteNFe::Autorizada))", 0},
        // A product's status outside the fiscal folders, in a file that knows no batch.
        {"products/Plantado.cpp", "texto(\"CM_STA_TUS\", \"AT\");", 0},
        {"cash/Plantado.cpp", "const QString x = Sql::Primeiro(db, s(\"SELECT 1 FROM TAB_LOTE_DANFE\")); x == s(\"CN\");", 1},
        {"fiscal/nfe/preparacao/RegrasPisCofinsNFe.cpp", "CM_TIP_CALC\")).toString().trimmed() != QLatin1String(\"PR\");", 0},
    };
    for (const Caso& c : casos) {
        const QString arquivo = QString::fromUtf8(c.arquivo);
        const QString texto = QStringLiteral("// a planted source\n#include \"core/Plantado.h\"\n") + QString::fromUtf8(c.linha)
                              + QStringLiteral("\nint x;\n");
        const QList<TCodigoNaFonte> r = TodosCodigosNaFonte(arquivo, texto);
        SCOPED_TRACE(std::string(c.arquivo) + ": " + c.linha);
        ASSERT_EQ(r.size(), c.iAchados) << CodigosDescreve(r).toStdString();
        for (const TCodigoNaFonte& a : r)
            EXPECT_EQ(a.linha, 3);
    }
    // A file that includes the code table is read too.
    EXPECT_EQ(TodosCodigosNaFonte(QStringLiteral("stock/Plantado.cpp"),
                                  QStringLiteral("#include \"core/StatusLoteNFe.h\"\nbool b = s == s(\"DN\");\n"))
                  .size(),
              1);
}

TEST(Codigos, PlantedLiteralsAreTold)
{
    struct Caso {
        const char* arquivo;
        const char* linha;
        int iAchados;
    };
    const Caso casos[] = {
        {"cash/Plantado.cpp", "if (sTipo == QLatin1String(\"CAR\"))", 1},
        {"cash/Plantado.cpp", "q.prepare(\"SELECT 1 FROM TAB_PGT_VND WHERE CM_TIP_PGT = 'DIN'\");", 1},
        {"cash/Plantado.cpp", "const QString a = s(\"EM ABERTO\"), b = QStringLiteral(\"CANCELADA\");", 2},
        {"cash/Plantado.cpp", "\"AND CM_TIP_PGT IN ('BLT', 'DEP')\"", 1},
        {"cash/Plantado.cpp", "x = \"CAIX\"; y = \"it's\"; z = \"'FECHADO'\";", 2},
        {"core/Plantado.h", "static const char* k = \"CONTA A PAGAR\";", 1},
        {"cash/Plantado.cpp", "if (sTipo == Codigo(TFormaPagamento::Cartao))", 0},
        {"cash/Plantado.cpp", "// if (sTipo == \"CAR\") was here once", 0},
        {"cash/Plantado.cpp", "int x; /* \"CAR\" */ int y;", 0},
        {"cash/Plantado.cpp", "msg.Aviso(s(\"O CAIXA está fechado.\"));", 0},
        {"cash/Plantado.cpp", "\"WHERE CM_TIP_PGT = ? AND CM_NOME = 'CARTAO'\"", 0},
        {"cash/Plantado.cpp", "const char c = 'C'; QString t = \"CARRO\";", 0},
        {"cash/Plantado.cpp", "QString t = \"\\\"CAR\\\"\";", 0},
        {"core/FormaPagamento.cpp", "{TFormaPagamento::Cartao, \"CAR\"},", 0},
        {"orders/EstadoVec.cpp", "static const QStringList l{s(\"CAR\"), s(\"MOT\"), s(\"CMH\")};", 0},
        {"orders/EstadoVec.cpp", "if (t == s(\"CAR\")) return;", 1},
        {"orders/Os.cpp", "static const QStringList l{s(\"CAR\"), s(\"MOT\"), s(\"CMH\")};", 1},
        {"orders/EstadoVec.cpp", "const QStringList l{s(\"CAR\"), s(\"MOT\")}; x = \"DIN\";", 1},
        {"posting/Querys1Recebimento.cpp", "s(\"SELECT 1 FROM TAB_CAD_CTA WHERE CM_DES_CRI = 'CAIXA' \"", 0},
        {"posting/Querys1Recebimento.cpp", "s(\"SELECT 1 FROM TAB_PGT_VND WHERE CM_TIP_PGT = 'CAR' \"", 1},
        {"cash/Plantado.cpp", "mov.Grava(QStringLiteral(\"SDIN\")); m(\"REF\");", 2},
        {"cash/Plantado.cpp", "\"WHERE CM_TIPO IN ('DDI', 'DCA') AND CM_TIP_MOV <> 'DEO'\"", 1},
        {"cash/Plantado.cpp", "\"UPDATE TAB_FATURA SET CM_TIPO_FATURA = 'SINAL'\"", 1},
        {"cash/Plantado.cpp", "\"AND CM_TIP_TRANSF IN ('SUP', 'SGR')\"", 1},
        {"finance/Plantado.cpp", "if (tipo == QLatin1String(\"SAQUE\") || tipo == s(\"TRANSF\"))", 2},
        {"core/TipoTransferencia.cpp", "{TTipoTransferencia::Sangria, \"SGR\"},", 0},
        {"cash/Plantado.cpp", "const bool b = sForma == QLatin1String(\"CAD\") || t == \"TER\";", 2},
        {"cash/Plantado.cpp", "msg.Aviso(s(\"No lançamento de SINAL essa operação não é permitida.\"));", 0},
        {"cash/Plantado.cpp", "return s(\"DCA - ESTORNO CARTÃO / REF - SUPRIMENTO\");", 0},
        {"core/TipoMovimentoCaixa.cpp", "{TTipoMovimentoCaixa::Suprimento, \"REF\"},", 0},
        {"products/CadProd.cpp", "{{QStringLiteral(\"EST\"), chave}, {QStringLiteral(\"DES\"), a.value(0)}});", 0},
        {"products/CadProd.cpp", "if (sTipo == QLatin1String(\"DES\"))", 1},
    };
    for (const Caso& c : casos) {
        const QString arquivo = QString::fromUtf8(c.arquivo);
        // Two lines above the planted one, so that its line number is checked too.
        const QString texto = QStringLiteral("// a planted source\n#include \"core/Plantado.h\"\n") + QString::fromUtf8(c.linha)
                              + QStringLiteral("\nint x;\n");
        const QList<TCodigoNaFonte> r = CodigosNaFonte(arquivo, texto, CodigosDoPrograma());
        SCOPED_TRACE(std::string(c.arquivo) + ": " + c.linha);
        ASSERT_EQ(r.size(), c.iAchados) << CodigosDescreve(r).toStdString();
        for (const TCodigoNaFonte& a : r) {
            EXPECT_EQ(a.arquivo, arquivo);
            EXPECT_EQ(a.linha, 3);
        }
    }
    // A code quoted inside a multi-line comment is no code either, and the lines after it keep
    // their numbers.
    const QList<TCodigoNaFonte> r = CodigosNaFonte(QStringLiteral("cash/Plantado.cpp"),
                                                   QStringLiteral("/* \"CAR\"\n 'DIN' */\nx = \"VAL\";\n"), CodigosDoPrograma());
    ASSERT_EQ(r.size(), 1) << CodigosDescreve(r).toStdString();
    EXPECT_EQ(r[0].linha, 3);
}

TEST(Codigos, NoSourceWritesAStoredCodeOutsideItsTable)
{
    const QString src = QStringLiteral(QUELLOX_SOURCE_DIR "/src");
    QList<TCodigoNaFonte> achados;
    int iLidos = 0;
    QDirIterator arquivos(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        const QString caminho = arquivos.next();
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        ++iLidos;
        achados += TodosCodigosNaFonte(QDir(src).relativeFilePath(caminho), QString::fromUtf8(f.readAll()));
    }
    EXPECT_GT(iLidos, 500);
    EXPECT_TRUE(achados.isEmpty()) << achados.size() << " codes:\n" << CodigosDescreve(achados).toStdString();
}

} // namespace
