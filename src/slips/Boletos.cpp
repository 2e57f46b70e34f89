/*
 * Turns settings rows and issued slips into the titles of the slip component. A slip starts as a
 * settings row, NovaEmitida copies the account and payer into a row of its own, PreparaComponente
 * fills the component's issuer, and Preenche adds one title per row. CarregaEmitidos runs the last
 * two over stored slips, and RecusaCnpjComLetras runs the whole path in memory to test a
 * remittance. Rows travel as TLinha, values keyed by upper-case column name, and a missing row is
 * an empty TLinha.
 */
#include "slips/Boletos.h"

#include "context/DMPrincipal.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "layouts/boleto/Boleto.h"
#include "layouts/cnab/Arquivo.h"
#include "layouts/cnab/Remessa.h"

#include <QSqlRecord>

// The second text is the code kept in the settings, not always the bank's number: both variants of
// bank 104 show 104, and the code 105 tells the second one apart. Each code here has its branch in
// tipo.
const Boletos::TBancoLista Boletos::kBancos[8] = {
    {"237 - BRADESCO", "237"},
    {"341 - ITAU", "341"},
    {"001 - BRASIL", "001"},
    {"033 - SANTANDER", "033"},
    {"104 - CAIXA ECONOMICA SICOB", "104"},
    {"104 - CAIXA ECONOMICA SIGCB", "105"},
    {"756 - SICOOB", "756"},
    {"748 - SICREDI", "748"},
};

namespace slips_boletos {

// Copies every row out of the query. Names are put in upper case, so lookups must use upper case
// too.
QList<Boletos::TLinha> linhas(QSqlQuery q)
{
    QList<Boletos::TLinha> r;
    while (q.next()) {
        Boletos::TLinha l;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            l.insert(rec.fieldName(i).toUpper(), q.value(i));
        r << l;
    }
    return r;
}

// Maps the stored code to the component's kind of collection. An unknown or empty code gives
// cobNenhum rather than an error.
TZvTipoCobranca tipo(const QString& sBanco)
{
    const QString b = sBanco.trimmed();
    if (b == QStringLiteral("001"))
        return TZvTipoCobranca::cobBancoDoBrasil;
    if (b == QStringLiteral("341"))
        return TZvTipoCobranca::cobItau;
    if (b == QStringLiteral("237"))
        return TZvTipoCobranca::cobBradesco;
    if (b == QStringLiteral("104"))
        return TZvTipoCobranca::cobCaixaSicob;
    if (b == QStringLiteral("105"))
        return TZvTipoCobranca::cobCaixaEconomica;
    if (b == QStringLiteral("756"))
        return TZvTipoCobranca::cobBancoob;
    if (b == QStringLiteral("748"))
        return TZvTipoCobranca::cobSicred;
    if (b == QStringLiteral("033"))
        return TZvTipoCobranca::cobSantander;
    return TZvTipoCobranca::cobNenhum;
}

QString formata(double v) { return Texto::FormatFloat(QStringLiteral("#0.00"), v); }

} // namespace slips_boletos

TZvTipoCobranca Boletos::TipoCobranca(const QString& sBanco) { return slips_boletos::tipo(sBanco); }

// A missing column, a NULL and a blank text all come back as an empty string, so callers need only
// one test.
QString Boletos::Texto(const TLinha& l, const char* sColuna) { return l.value(QString::fromLatin1(sColuna)).toString().trimmed(); }

QList<Boletos::TLinha> Boletos::Configuracoes(TDMPrincipal& principal)
{
    return slips_boletos::linhas(Sql::Consulta(principal.DBAUTO(), QStringLiteral("SELECT * FROM TAB_CFG_BLT ORDER BY CM_COD_CFG")));
}

// Returns an empty row when the code does not exist; the caller has to test for it.
Boletos::TLinha Boletos::Configuracao(TDMPrincipal& principal, int iCodCfg)
{
    const QList<TLinha> r =
        slips_boletos::linhas(Sql::Consulta(principal.DBAUTO(), QStringLiteral("SELECT * FROM TAB_CFG_BLT WHERE CM_COD_CFG = ?"), {iCodCfg}));
    return r.isEmpty() ? TLinha() : r.first();
}

Boletos::TLinha Boletos::Emitido(TDMPrincipal& principal, const QString& sNossoNumero)
{
    const QList<TLinha> r =
        slips_boletos::linhas(Sql::Consulta(principal.DBAUTO(), QStringLiteral("SELECT * FROM TAB_BLT_EMI WHERE CM_NOS_NUM = ?"), {sNossoNumero}));
    return r.isEmpty() ? TLinha() : r.first();
}

// Kind "V", or no kind, means that dJuros is already an amount per day. Any other kind makes it a
// percentage of the slip: 0.2 on 500.00 gives 0.2 * 500 / 100 = 1.00 per day. The result is not
// rounded here.
double Boletos::JurosDia(const QString& sTipo, double dJuros, double dValor)
{
    if (sTipo.trimmed().isEmpty() || sTipo.trimmed() == QStringLiteral("V"))
        return dJuros;
    return dJuros * dValor / 100.0;
}

// Builds the row in memory and stores nothing. Account, issuer and charges are copied from the
// settings, so a later change there does not alter these values in a row already issued. Some
// columns, such as the place of payment and the days before interest, are not copied, and Preenche
// takes them from cfg.
Boletos::TLinha Boletos::NovaEmitida(const TLinha& cfg, const QString& sNossoNumero, const QDate& venc, double dValor,
                                     const QString& sNumDoc, const QDateTime& agora, const TSacadoBoleto& sac,
                                     const QStringList& linhas)
{
    const auto de = [&cfg](const char* c) { return cfg.value(QString::fromLatin1(c)); };
    const QString sTipo = Texto(cfg, "CM_TIP_JUR");
    TLinha e;
    e.insert(QStringLiteral("CM_COD_CFG_BLT"), de("CM_COD_CFG"));
    e.insert(QStringLiteral("CM_BCO_NUM"), Texto(cfg, "CM_COD_BCO"));
    e.insert(QStringLiteral("CM_BCO_AGC"), de("CM_AGC_BCO"));
    e.insert(QStringLiteral("CM_DIG_AGC"), de("CM_DIG_AGC"));
    e.insert(QStringLiteral("CM_CED_CC"), de("CM_CTA_COR"));
    e.insert(QStringLiteral("CM_DIG_CTA"), de("CM_DIG_CTA"));
    e.insert(QStringLiteral("CM_CED_RAZ"), de("CM_RAZ_SOC"));
    e.insert(QStringLiteral("CM_CED_PES"), de("CM_PES_SOA"));
    e.insert(QStringLiteral("CM_CED_CNPJ"), de("CM_CNPJ"));
    e.insert(QStringLiteral("CM_CED_END"), de("CM_END"));
    e.insert(QStringLiteral("CM_CED_NUM"), de("CM_NUM_END"));
    e.insert(QStringLiteral("CM_CED_BAI"), de("CM_BAI"));
    e.insert(QStringLiteral("CM_CED_CID"), de("CM_CID"));
    e.insert(QStringLiteral("CM_CED_UF"), de("CM_UF"));
    e.insert(QStringLiteral("CM_CED_CEP"), de("CM_CEP"));
    e.insert(QStringLiteral("CM_COD_CED"), de("CM_COD_CED"));
    e.insert(QStringLiteral("CM_NUM_CONV"), de("CM_NUM_CONV"));
    e.insert(QStringLiteral("CM_NUM_CRT"), de("CM_NUM_CRT"));
    e.insert(QStringLiteral("CM_ESP_CIE"), de("CM_ESP_CIE"));
    e.insert(QStringLiteral("CM_ACE_ITE"), de("CM_ACE_ITE"));
    e.insert(QStringLiteral("CM_NOS_NUM"), sNossoNumero);
    e.insert(QStringLiteral("CM_NUM_DOC"), sNumDoc);
    e.insert(QStringLiteral("CM_DAT_DOC"), agora);
    e.insert(QStringLiteral("CM_DAT_PRO"), agora);
    e.insert(QStringLiteral("CM_DAT_VEN"), venc);
    e.insert(QStringLiteral("CM_DAT_JUR"), venc);
    e.insert(QStringLiteral("CM_VAL_DOC"), dValor);
    e.insert(QStringLiteral("CM_SAC_NOM"), sac.sNome);
    e.insert(QStringLiteral("CM_SAC_CNPJ"), ::Texto::LimpaString(sac.sDocumento));
    e.insert(QStringLiteral("CM_SAC_END"), sac.sEndereco);
    e.insert(QStringLiteral("CM_SAC_NUM_END"), sac.sNumero);
    e.insert(QStringLiteral("CM_SAC_BAI"), sac.sBairro);
    e.insert(QStringLiteral("CM_SAC_CID"), sac.sCidade);
    e.insert(QStringLiteral("CM_SAC_UF"), sac.sUF);
    e.insert(QStringLiteral("CM_SAC_CEP"), ::Texto::LimpaString(sac.sCep));
    e.insert(QStringLiteral("CM_TIP_JUR"), sTipo);
    // One column holds either meaning: the amount per day for kind "V", the percentage otherwise.
    // CM_TIP_JUR must therefore travel with it, as JurosDia needs both.
    e.insert(QStringLiteral("CM_JUR_OS"), sTipo == QStringLiteral("V") ? de("CM_JUR_OS") : de("CM_PER_JUR"));
    e.insert(QStringLiteral("CM_PER_MULTA"), de("CM_MUL_TA"));
    e.insert(QStringLiteral("CM_DIAS_PROTESTO"), de("CM_DIAS_PROTESTO"));
    e.insert(QStringLiteral("CM_COD_INS1"), de("CM_COD_INS1"));
    e.insert(QStringLiteral("CM_COD_INS2"), de("CM_COD_INS2"));
    // value() gives an empty text past the end, so fewer than three lines, or none, are allowed.
    e.insert(QStringLiteral("CM_LINHA_1"), linhas.value(0));
    e.insert(QStringLiteral("CM_LINHA_2"), linhas.value(1));
    e.insert(QStringLiteral("CM_LINHA_3"), linhas.value(2));
    return e;
}

// Fills the bank and the issuer, from the issued row when there is one and from the settings
// otherwise. The same data has different column names in the two tables, which is why most lines
// choose a name by emi.
void Boletos::PreparaComponente(TDUDuRozide& b, const TLinha& cfg, const TLinha* emi)
{
    const TLinha& o = emi ? *emi : cfg;
    const QString sBanco = emi ? Texto(*emi, "CM_BCO_NUM") : Texto(cfg, "CM_COD_BCO");
    b.Banco.setTipoCobranca(slips_boletos::tipo(sBanco));
    TZvCedente& c = b.Cedente;
    c.ResponEmissao = TZvResponEmissao::tbCliEmite;
    if (sBanco == QStringLiteral("001")) {
        c.Convenio = Texto(o, "CM_NUM_CONV");
        // Read from the settings even for an issued slip, because NovaEmitida does not copy this
        // column; the transmission code and the registration flag below are read the same way.
        c.Modalidade = Texto(cfg, "CM_MODALIDADE");
    } else if (sBanco == QStringLiteral("237") || sBanco == QStringLiteral("104") || sBanco == QStringLiteral("105")) {
        // These banks identify the issuer by the issuer code alone. A bank with no branch here,
        // such as 341, gets only the common fields below.
        c.CodigoCedente = Texto(o, "CM_COD_CED");
    } else if (sBanco == QStringLiteral("756") || sBanco == QStringLiteral("748") || sBanco == QStringLiteral("033")) {
        c.Modalidade = Texto(o, "CM_NUM_CRT");
        c.CodigoCedente = Texto(o, "CM_COD_CED");
        if (sBanco == QStringLiteral("033"))
            c.CodigoTransmissao = Texto(cfg, "CM_COD_TRANS");
        // The registered kind is set here for 748 and 033 only; 756 shares the branch but is left
        // out by this test.
        if (sBanco != QStringLiteral("756") && Texto(cfg, "CM_BLT_REG") == QStringLiteral("S"))
            c.TipoCarteira = TZvTipoCarteira::tctRegistrada;
    }
    c.setAgencia(Texto(o, emi ? "CM_BCO_AGC" : "CM_AGC_BCO"));
    c.AgenciaDigito = Texto(o, "CM_DIG_AGC");
    c.setConta(Texto(o, emi ? "CM_CED_CC" : "CM_CTA_COR"));
    c.ContaDigito = Texto(o, "CM_DIG_CTA");
    c.Nome = Texto(o, emi ? "CM_CED_RAZ" : "CM_RAZ_SOC");
    // Only "J" makes a company; an empty value counts as a person.
    c.setTipoInscricao(Texto(o, emi ? "CM_CED_PES" : "CM_PES_SOA") == QStringLiteral("J") ? TZvPessoa::pJuridica : TZvPessoa::pFisica);
    c.setCNPJCPF(Texto(o, emi ? "CM_CED_CNPJ" : "CM_CNPJ"));
    c.Logradouro = Texto(o, emi ? "CM_CED_END" : "CM_END");
    c.NumeroRes = Texto(o, emi ? "CM_CED_NUM" : "CM_NUM_END");
    c.Bairro = Texto(o, emi ? "CM_CED_BAI" : "CM_BAI");
    c.Cidade = Texto(o, emi ? "CM_CED_CID" : "CM_CID");
    c.UF = Texto(o, emi ? "CM_CED_UF" : "CM_UF");
    c.CEP = Texto(o, emi ? "CM_CED_CEP" : "CM_CEP");
}

// Adds a title to the component's list and fills it from the issued row e, with cfg for what that
// row does not carry. The reference returned is the title in the list, so callers can still change
// it. Calling it twice for one row adds two titles.
TZvTitulo& Boletos::Preenche(TDUDuRozide& b, const TLinha& e, const TLinha& cfg, bool bRecarga)
{
    const QString sBanco = Texto(e, "CM_BCO_NUM");
    TZvTitulo& t = b.CriarTituloNaLista();
    const QDate venc = e.value(QStringLiteral("CM_DAT_VEN")).toDate();
    t.Vencimento = venc;
    t.DataDocumento = e.value(QStringLiteral("CM_DAT_DOC")).toDate();
    t.DataProcessamento = e.value(QStringLiteral("CM_DAT_PRO")).toDateTime();
    t.NumeroDocumento = Texto(e, "CM_NUM_DOC");
    t.EspecieDoc = Texto(e, "CM_ESP_CIE");
    // Only "N" means not accepted; an empty column counts as accepted.
    t.Aceite = Texto(e, "CM_ACE_ITE") == QStringLiteral("N") ? TZvAceiteTitulo::atNao : TZvAceiteTitulo::atSim;
    t.setCarteira(Texto(e, "CM_NUM_CRT"));
    t.setNossoNumero(Texto(e, "CM_NOS_NUM"));
    if (sBanco == QStringLiteral("033")) {
        t.SeuNumero = Texto(e, "CM_NOS_NUM");
        t.CaracTitulo = TZvCaracTitulo::tcVinculada;
    }
    const double dValor = e.value(QStringLiteral("CM_VAL_DOC")).toDouble();
    t.ValorDocumento = TMoeda::DeReais(dValor);
    TZvSacado& sac = t.Sacado;
    sac.NomeSacado = Texto(e, "CM_SAC_NOM");
    sac.CNPJCPF = Texto(e, "CM_SAC_CNPJ");
    // Tells company from person by length, a CNPJ having 14 characters and a CPF 11. The document
    // must be without punctuation: a CPF written with dots and dash also has 14.
    sac.Pessoa = sac.CNPJCPF.trimmed().size() == 14 ? TZvPessoa::pJuridica : TZvPessoa::pFisica;
    sac.Logradouro = Texto(e, "CM_SAC_END");
    sac.Numero = Texto(e, "CM_SAC_NUM_END");
    sac.Bairro = Texto(e, "CM_SAC_BAI");
    sac.Cidade = Texto(e, "CM_SAC_CID");
    sac.UF = Texto(e, "CM_SAC_UF");
    sac.CEP = Texto(e, "CM_SAC_CEP");

    if (sBanco == QStringLiteral("341"))
        t.LocalPagamento = QStringLiteral("PAGAVEL EM QUALQUER BANCO ATE O VENCIMENTO");
    else if (sBanco == QStringLiteral("237"))
        t.LocalPagamento = QStringLiteral("PAGAVEL PREFERENCIALMENTE EM QUALQUER AGENCIA BRADESCO");
    // The text from the settings comes last so that it wins over the bank's default above.
    if (!Texto(cfg, "CM_LOCAL_PGT").isEmpty())
        t.LocalPagamento = Texto(cfg, "CM_LOCAL_PGT");

    // rows of older issues carry no kind: the settings row's amount per day
    const QString sTipoJuros = Texto(e, "CM_TIP_JUR");
    // The amount and its kind must come from matching sources: with no kind in the row, JurosDia
    // takes the number as an amount per day, so the settings' amount is used and not the row's.
    const double dJurosRow = sTipoJuros.isEmpty() ? cfg.value(QStringLiteral("CM_JUR_OS")).toDouble()
                                                  : e.value(QStringLiteral("CM_JUR_OS")).toDouble();
    const double dJuros = JurosDia(sTipoJuros, dJurosRow, dValor);
    t.ValorMoraJuros = TMoeda::DeReais(dJuros);
    if (sBanco == QStringLiteral("756"))
        t.setCodigoMora(QStringLiteral("1"));
    // Counted from the due date: due on 10 May with 1 day, interest runs from 11 May. An empty
    // setting counts as 0, the due date itself.
    t.DataMoraJuros = venc.addDays(cfg.value(QStringLiteral("CM_QTD_DIAS_MORA")).toInt());
    // The days come from the issued row, not from today's settings; 0 gives the due date.
    t.DataProtesto = venc.addDays(e.value(QStringLiteral("CM_DIAS_PROTESTO")).toInt());
    const double dMulta = e.value(QStringLiteral("CM_PER_MULTA")).toDouble();
    t.PercentualMulta = dMulta;
    QString sLinha4;
    // The fourth line shows the amount per day for both kinds, as dJuros is already converted.
    // Only the wording differs, and for percentages a reload also leaves out the blank after the
    // colon.
    if (sTipoJuros.isEmpty() || sTipoJuros == QStringLiteral("V"))
        sLinha4 = s("VALOR DA MORA POR DIA DE ATRASO: R$ ") + slips_boletos::formata(dJuros);
    else
        sLinha4 = (bRecarga ? s("VALOR DA MORA POR DIA DE ATRASO R$:") : s("VALOR DA MORA POR DIA DE ATRASO R$: ")) + slips_boletos::formata(dJuros);
    t.Mensagem = {Texto(e, "CM_LINHA_1"), Texto(e, "CM_LINHA_2"), Texto(e, "CM_LINHA_3"), sLinha4,
                  s("APÓS VENCIMENTO: ") + slips_boletos::formata(dMulta) + s("% DE MULTA")};
    t.Instrucao1 = Texto(e, "CM_COD_INS1");
    t.Instrucao2 = Texto(e, "CM_COD_INS2");
    return t;
}

// Replaces the component's list with the given slips, in the order given. A number that is not
// found throws, and the titles added before it stay in the list.
void Boletos::CarregaEmitidos(TDMPrincipal& principal, TDUDuRozide& b, const QStringList& nossosNumeros)
{
    b.ListadeBoletos.Clear();
    b.Agora = principal.DataHoraServidor();
    for (int i = 0; i < nossosNumeros.size(); ++i) {
        const TLinha e = Emitido(principal, nossosNumeros[i]);
        if (e.isEmpty())
            throw TErroBoleto(s("Boleto não encontrado: ") + nossosNumeros[i]);
        const TLinha cfg = Configuracao(principal, e.value(QStringLiteral("CM_COD_CFG_BLT")).toInt());
        // Bank and issuer are set once, from the first slip, so the numbers passed together must
        // belong to the same account.
        if (i == 0)
            PreparaComponente(b, cfg, &e);
        TZvTitulo& t = Preenche(b, e, cfg, true);
        // an invoice's slips name it by "[NUMERO]" until the invoice has its number
        if (Texto(e, "CM_LINHA_2").contains(kNumeroDaFatura)) {
            // Gives 0 both when the invoice has no number yet and when no invoice is linked to the
            // slip.
            const int iNumero = Sql::Primeiro(principal.DBAUTO(),
                                              QStringLiteral("SELECT FIRST 1 COALESCE(F.CM_NUM_ERO, 0) FROM TAB_PGT_VND P "
                                                             "JOIN TAB_FATURA F ON F.CM_COD_FATURA = P.CM_COD_FATURA "
                                                             "WHERE P.CM_NOS_NUM = ?"),
                                              {nossosNumeros[i]})
                                    .toInt();
            // The second line decides whether the lookup is made, but the mark is replaced in
            // every line. "FATURA [NUMERO] DE MAIO" becomes "FATURA 57 DE MAIO"; without a number
            // the mark goes and simplified() closes the double blank, leaving "FATURA DE MAIO".
            for (QString& m : t.Mensagem)
                if (m.contains(kNumeroDaFatura))
                    m = iNumero > 0 ? m.replace(kNumeroDaFatura, QString::number(iNumero))
                                    : m.replace(kNumeroDaFatura, QString()).simplified();
        }
    }
}

// One bank kind always uses the 400 layout, whatever the settings say. For the others only the
// text "400" chooses it, and an empty or different value means 240.
TZvLayoutRemessa Boletos::LeiauteRemessa(const TLinha& cfg, TZvTipoCobranca banco)
{
    return Texto(cfg, "CM_CNAB") == QLatin1String("400") || banco == TZvTipoCobranca::cobBradesco ? TZvLayoutRemessa::c400
                                                                                                  : TZvLayoutRemessa::c240;
}

// Tells before the issue whether a CNPJ with letters would be refused, by building one trial slip
// in a component of its own. An empty text means no refusal. Settings without registration leave
// at once.
QString Boletos::RecusaCnpjComLetras(const TLinha& cfg, const TSacadoBoleto& sacado, const std::function<QDateTime()>& relogio)
{
    if (Texto(cfg, "CM_BLT_REG") != QLatin1String("S"))
        return QString();
    // Only a CNPJ with letters can be refused: the component and the dry run are for it alone.
    if (!Cnab::ComLetras(Texto(cfg, "CM_CNPJ")) && !Cnab::ComLetras(sacado.sDocumento))
        return QString();
    try {
        // The clock is passed as a function so that it is asked only when the trial really runs.
        const QDateTime agora = relogio();
        TDUDuRozide b;
        PreparaComponente(b, cfg);
        b.Agora = agora;
        // Must follow PreparaComponente, which sets the kind of collection read here.
        b.LayoutRemessa = LeiauteRemessa(cfg, b.Banco.TipoCobranca());
        // a number of the bank's width that no slip takes: nothing is numbered by the dry run
        const TLinha e = NovaEmitida(cfg, Remessa::NossoNumero(Texto(cfg, "CM_COD_BCO"), 1), agora.date().addMonths(1), 10.0,
                                     QStringLiteral("1"), agora, sacado, {});
        TZvTitulo& t = Preenche(b, e, cfg, false);
        // Marks the trial title as a registration, the operation the check is about.
        t.OcorrenciaOriginal = TZvTipoOcorrencia::toRemessaRegistrar;
        return Cnab::RecusaCnpjComLetras(b);
    } catch (const TErroBoleto&) {
        return QString(); // the row's other faults are the issue's own checks to tell
    }
}
