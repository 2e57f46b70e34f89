/*
 * Keeps the settings rows of bank slips: fills a new one, checks and stores it, deletes it, makes
 * it the default, and tries it out with test slips and a test remittance. A row travels as a hash
 * by column name, and one ordered column list drives the width check, the insert and the update,
 * so the three agree. Saving normalises the row in place, stops at the first refused field and
 * hands that column's name back. The tests build titles from an unsaved issued row and leave them
 * in the caller's component. Writing a test remittance takes the bank and titles from that
 * component, so a test slip or the Caixa batch must have filled it first.
 */
#include "slips/ConfigBlt.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "layouts/boleto/BancoBase.h"
#include "layouts/boleto/Boleto.h"
#include "layouts/cnab/Arquivo.h"
#include "layouts/cnab/Remessa.h"
#include "receivables/NumeracaoBoleto.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <iterator>

using Boletos::TLinha;

namespace slips_config {

QString txt(const TLinha& l, const char* c) { return Boletos::Texto(l, c); }
// Inserting under an existing key replaces its value, which is how cleaned text overwrites what
// was typed.
void poe(TLinha& l, const char* c, const QVariant& v) { l.insert(QString::fromLatin1(c), v); }
bool vazio(const TLinha& l, const char* c) { return txt(l, c).isEmpty(); }
// A missing or non-numeric value reads as 0, so it passes the "less than zero" checks of Salva but
// fails the remittance number's "greater than zero".
double num(const TLinha& l, const char* c) { return l.value(QString::fromLatin1(c)).toDouble(); }

// A valid company number of the test payer, so the component takes it.
const char* const kCnpjTeste = "11222333000181";

} // namespace slips_config

bool TConfigBLT::PodeAbrir(TDMPrincipal& principal) { return principal.TemAutorizacao(kTela); }

// The order of this list is the order of the bound values in Salva. CM_COD_CFG is left out on
// purpose: it is bound last, as the INSERT's final column or the UPDATE's WHERE. A column missing
// here is neither checked nor written.
const QStringList& TConfigBLT::Colunas()
{
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList c = {
        QStringLiteral("CM_NOM_CFG"),     QStringLiteral("CM_ESP_CIE"),      QStringLiteral("CM_ACE_ITE"),
        QStringLiteral("CM_NUM_CRT"),     QStringLiteral("CM_TIP_JUR"),      QStringLiteral("CM_JUR_OS"),
        QStringLiteral("CM_PER_JUR"),     QStringLiteral("CM_MUL_TA"),       QStringLiteral("CM_QTD_DIAS_MORA"),
        QStringLiteral("CM_COD_INS1"),    QStringLiteral("CM_COD_INS2"),     QStringLiteral("CM_LOCAL_PGT"),
        QStringLiteral("CM_COD_BCO_CTA"), QStringLiteral("CM_BLT_REG"),      QStringLiteral("CM_NUM_REMESSA"),
        QStringLiteral("CM_DIAS_PROTESTO"), QStringLiteral("CM_CNAB"),       QStringLiteral("CM_FORMATO_REM"),
        QStringLiteral("CM_PADRAO"),      QStringLiteral("CM_MODALIDADE"),   QStringLiteral("CM_COD_BCO"),
        QStringLiteral("CM_AGC_BCO"),     QStringLiteral("CM_DIG_AGC"),      QStringLiteral("CM_CTA_COR"),
        QStringLiteral("CM_DIG_CTA"),     QStringLiteral("CM_COD_CED"),      QStringLiteral("CM_COD_TRANS"),
        QStringLiteral("CM_NUM_CONV"),    QStringLiteral("CM_RAZ_SOC"),      QStringLiteral("CM_PES_SOA"),
        QStringLiteral("CM_CNPJ"),        QStringLiteral("CM_END"),          QStringLiteral("CM_NUM_END"),
        QStringLiteral("CM_BAI"),         QStringLiteral("CM_CID"),          QStringLiteral("CM_UF"),
        QStringLiteral("CM_CEP"),
    };
    return c;
}

// Gives a row in memory only. It has no CM_COD_CFG, and that absence is what makes Salva insert
// instead of update.
TLinha TConfigBLT::Novo()
{
    TLinha l;
    slips_config::poe(l, "CM_COD_BCO", QStringLiteral("341"));
    slips_config::poe(l, "CM_PES_SOA", QStringLiteral("J"));
    slips_config::poe(l, "CM_JUR_OS", 0);
    slips_config::poe(l, "CM_PER_JUR", 0);
    slips_config::poe(l, "CM_MUL_TA", 0);
    slips_config::poe(l, "CM_BLT_REG", QStringLiteral("N"));
    slips_config::poe(l, "CM_QTD_DIAS_MORA", 0);
    // Starts at 1 because Salva refuses a remittance number of zero.
    slips_config::poe(l, "CM_NUM_REMESSA", 1);
    slips_config::poe(l, "CM_DIAS_PROTESTO", 10);
    slips_config::poe(l, "CM_CNAB", QStringLiteral("240"));
    slips_config::poe(l, "CM_PADRAO", QStringLiteral("N"));
    slips_config::poe(l, "CM_FORMATO_REM", QStringLiteral("REM_[NUM]_[DIA][MES][ANO4].rem"));
    slips_config::poe(l, "CM_TIP_JUR", QStringLiteral("V"));
    slips_config::poe(l, "CM_ACE_ITE", QStringLiteral("N"));
    // The beneficiary is proposed from the first company row. With no company row these fields
    // stay absent, and Salva asks for them one at a time.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_RAZ_SOC, CM_CNPJ, CM_CEP, CM_CID, CM_UF, "
                                                              "CM_BAI, CM_END, CM_NUM_END FROM TAB_CAD_AUT"));
    if (q.next()) {
        // Text is trimmed before it is cut, so leading blanks do not use up the 100 characters. A
        // longer name is shortened here silently, while Salva refuses typed text that does not fit
        // its column.
        slips_config::poe(l, "CM_RAZ_SOC", q.value(0).toString().trimmed().left(100));
        slips_config::poe(l, "CM_CNPJ", Texto::LimpaString(q.value(1).toString().trimmed()));
        slips_config::poe(l, "CM_CEP", Texto::LimpaString(q.value(2).toString().trimmed()));
        slips_config::poe(l, "CM_CID", q.value(3).toString().trimmed().left(50));
        slips_config::poe(l, "CM_UF", q.value(4).toString().trimmed());
        slips_config::poe(l, "CM_BAI", q.value(5).toString().trimmed().left(50));
        slips_config::poe(l, "CM_END", q.value(6).toString().trimmed().left(100));
        slips_config::poe(l, "CM_NUM_END", q.value(7).toString().trimmed().left(10));
    }
    return l;
}

// Returns true in every case so that it can stand on the right of "&&": the message appears only
// when the condition on the left holds, and the same "if" then leaves Salva.
bool TConfigBLT::recusa(const QString& sTexto, const char* sColuna, QString& sCampo)
{
    m_p.Mensagens().Aviso(sTexto, kAviso);
    sCampo = QString::fromLatin1(sColuna);
    return true;
}

// Returns the row's key, or -1 with sCampo naming the column to correct. The checks run in order
// and only the first failure is told. The row is changed as they go, so after a refusal it may
// already hold cleaned numbers, an upper-case wallet or a new person type.
int TConfigBLT::Salva(TLinha& l, QString& sCampo)
{
    sCampo.clear();
    // Works on the caller's row by reference, so later checks and the final write all see the
    // cleaned text.
    const auto limpa = [&l](const char* c) { slips_config::poe(l, c, Texto::LimpaString(slips_config::txt(l, c))); };
    if (slips_config::vazio(l, "CM_NOM_CFG") && recusa(s("O NOME DA CONFIGURAÇÃO deve ser preenchido."), "CM_NOM_CFG", sCampo))
        return -1;
    if (slips_config::vazio(l, "CM_ESP_CIE") && recusa(s("A ESPÉCIE DO DOCUMENTO deve ser preenchida."), "CM_ESP_CIE", sCampo))
        return -1;
    if (slips_config::vazio(l, "CM_NUM_CRT") && recusa(s("O NÚMERO DA CARTEIRA deve ser preenchido."), "CM_NUM_CRT", sCampo))
        return -1;
    if (slips_config::num(l, "CM_DIAS_PROTESTO") < 0 && recusa(s("O DIAS PARA PROTESTO não pode ser menor que zero."), "CM_DIAS_PROTESTO", sCampo))
        return -1;
    if (slips_config::num(l, "CM_NUM_REMESSA") <= 0 && recusa(s("O NÚMERO DA REMESSA deve ser maior que zero."), "CM_NUM_REMESSA", sCampo))
        return -1;
    if (slips_config::num(l, "CM_JUR_OS") < 0 && recusa(s("O valor do JUROS AO DIA não pode ser menor que zero."), "CM_JUR_OS", sCampo))
        return -1;
    if (slips_config::num(l, "CM_MUL_TA") < 0 && recusa(s("O valor da % MULTA não pode ser menor que zero."), "CM_MUL_TA", sCampo))
        return -1;
    if (slips_config::vazio(l, "CM_COD_BCO") && recusa(s("O CÓDIGO DO BANCO deve ser preenchido."), "CM_COD_BCO", sCampo))
        return -1;
    // toInt clears bNumero for text that is not a whole number, which separates a bad code from a
    // numeric one that is merely absent from the list.
    bool bNumero = false;
    const int iBanco = slips_config::txt(l, "CM_COD_BCO").toInt(&bNumero);
    if (!bNumero && recusa(s("O CÓDIGO DO BANCO deve ser preenchido apenas com números."), "CM_COD_BCO", sCampo))
        return -1;
    // Pads the code to the three digits used by the comparisons below: "1" is looked up as "001",
    // while "104" stays as it is.
    const QString sBanco = QString::number(iBanco).rightJustified(3, QLatin1Char('0'));
    if (std::none_of(std::begin(Boletos::kBancos), std::end(Boletos::kBancos),
                     [&sBanco](const Boletos::TBancoLista& k) { return sBanco == QLatin1String(k.codigo); }) &&
        recusa(s("O CÓDIGO DO BANCO %1 não é de um banco com que o programa emite boletos.").arg(sBanco), "CM_COD_BCO", sCampo))
        return -1;
    // the wallet as a bank's slips take it: a number, or one of Caixa's by its letters
    const QString sCarteira = slips_config::txt(l, "CM_NUM_CRT").toUpper();
    // The letter wallets depend on which of the two Caixa codes is used: "RG" is taken under 105
    // but refused under 104, which takes "CR", "CS" and "DE" instead. "SR" is in both. The list is
    // empty for other banks, and that also selects the digits-only message below.
    const QStringList letrasCaixa = sBanco == QStringLiteral("105")   ? QStringList{QStringLiteral("RG"), QStringLiteral("SR")}
                                    : sBanco == QStringLiteral("104") ? QStringList{QStringLiteral("SR"), QStringLiteral("CR"),
                                                                                    QStringLiteral("CS"), QStringLiteral("DE")}
                                                                      : QStringList();
    // Up to three digits pass for every bank, Caixa included, so "17" is accepted and "1234" is
    // not. Letters are compared in upper case, so a typed "sr" matches.
    const bool bCarteira = (Texto::SoDigitos(sCarteira) && sCarteira.size() <= 3) || letrasCaixa.contains(sCarteira);
    if (!bCarteira &&
        recusa(letrasCaixa.isEmpty() ? s("O NÚMERO DA CARTEIRA deve ter apenas números (até 3).")
                                     : s("A CARTEIRA da Caixa deve ser uma destas: %1.").arg(letrasCaixa.join(QStringLiteral(", "))),
               "CM_NUM_CRT", sCampo))
        return -1;
    slips_config::poe(l, "CM_NUM_CRT", sCarteira);
    // Compares the number and not the text, so "1" and "001" both require the agreement number.
    if (iBanco == 1 && slips_config::vazio(l, "CM_NUM_CONV") &&
        recusa(s("O NÚMERO DO CONVÊNIO deve ser preenchido ( BANCO DO BRASIL )."), "CM_NUM_CONV", sCampo))
        return -1;
    if (slips_config::vazio(l, "CM_AGC_BCO") && recusa(s("A AGÊNCIA deve ser preenchida."), "CM_AGC_BCO", sCampo))
        return -1;
    // Cleaned between the empty check and the digit check, so the digit check judges the text that
    // will be stored.
    limpa("CM_AGC_BCO");
    if (!Texto::SoDigitos(slips_config::txt(l, "CM_AGC_BCO")) &&
        recusa(s("A AGÊNCIA deve ser preenchida apenas com números."), "CM_AGC_BCO", sCampo))
        return -1;
    // a bank whose slips and files carry no agency digit (Itaú) leaves it optional
    TDUDuRozide banco;
    // A throwaway component, used only to ask the bank's class whether it uses an agency digit.
    // The rule stays with the bank classes, so a bank added there needs no list of exceptions
    // here.
    banco.Banco.setTipoCobranca(Boletos::TipoCobranca(sBanco));
    if (banco.Banco.BancoClass().UsaDigitoAgencia && slips_config::vazio(l, "CM_DIG_AGC") &&
        recusa(s("O DÍGITO DA AGÊNCIA deve ser preenchido."), "CM_DIG_AGC", sCampo))
        return -1;
    limpa("CM_DIG_AGC");
    if (slips_config::vazio(l, "CM_CTA_COR") && recusa(s("O número da CONTA CORRENTE deve ser preenchido."), "CM_CTA_COR", sCampo))
        return -1;
    limpa("CM_CTA_COR");
    if (slips_config::vazio(l, "CM_DIG_CTA") && recusa(s("O DÍGITO da CONTA CORRENTE deve ser preenchido."), "CM_DIG_CTA", sCampo))
        return -1;
    limpa("CM_DIG_CTA");
    if (slips_config::vazio(l, "CM_RAZ_SOC") && recusa(s("A RAZÃO SOCIAL deve ser preenchida."), "CM_RAZ_SOC", sCampo))
        return -1;
    if (slips_config::num(l, "CM_QTD_DIAS_MORA") < 0 &&
        recusa(s("A quantidade de DIAS PARa MULTA deve ser maior ou igual a zero."), "CM_QTD_DIAS_MORA", sCampo))
        return -1;
    if (slips_config::vazio(l, "CM_CNPJ") && recusa(s("O CNPJ - CPF deve ser preenchido."), "CM_CNPJ", sCampo))
        return -1;
    limpa("CM_CNPJ");
    // Read after the cleaning, because the length decides the kind of person: 14 characters make a
    // company ("J") and 11 a person ("F"). CM_PES_SOA is overwritten with the result, whatever the
    // row held before.
    const QString doc = slips_config::txt(l, "CM_CNPJ");
    const bool bJuridica = doc.size() > 13;
    slips_config::poe(l, "CM_PES_SOA", bJuridica ? QStringLiteral("J") : QStringLiteral("F"));
    // a number the slip component would refuse at every issue is refused here
    if (bJuridica ? !Texto::Cnpj(doc) : !Texto::Cpf(doc)) {
        recusa(bJuridica ? s("O CNPJ informado está incorreto.") : s("O CPF informado está incorreto."), "CM_CNPJ", sCampo);
        return -1;
    }
    if (slips_config::vazio(l, "CM_CEP") && recusa(s("O CEP deve ser preenchido."), "CM_CEP", sCampo))
        return -1;
    limpa("CM_CEP");
    // Both conditions look at the cleaned text: digits only, and exactly eight of them.
    if ((!Texto::SoDigitos(slips_config::txt(l, "CM_CEP")) || slips_config::txt(l, "CM_CEP").size() != 8) &&
        recusa(s("O CEP deve ter os 8 números."), "CM_CEP", sCampo))
        return -1;
    if (slips_config::vazio(l, "CM_UF") && recusa(s("A UF deve ser selecionada."), "CM_UF", sCampo))
        return -1;
    if (slips_config::vazio(l, "CM_CID") && recusa(s("A CIDADE deve ser selecionada."), "CM_UF", sCampo))
        return -1;
    if (slips_config::vazio(l, "CM_BAI") && recusa(s("O BAIRRO deve ser preenchido."), "CM_BAI", sCampo))
        return -1;
    if (slips_config::vazio(l, "CM_END") && recusa(s("O ENDEREÇO deve ser preenchido."), "CM_END", sCampo))
        return -1;
    if (slips_config::vazio(l, "CM_NUM_END") && recusa(s("O NÚMERO DO ENDEREÇO deve ser preenchido."), "CM_NUM_END", sCampo))
        return -1;
    // A missing key converts to 0, so an account never chosen is refused together with a zero or
    // negative one.
    if (l.value(QStringLiteral("CM_COD_BCO_CTA")).toInt() <= 0 &&
        recusa(s("O BANCO/CONTA a ser creditado deve ser escolhido."), "CM_COD_BCO_CTA", sCampo))
        return -1;
    // A registering agreement whose bank's remittance could not carry the beneficiary's CNPJ
    // would issue slips no bank registers: told now, with what the shop can do.
    if (const QString r = Boletos::RecusaCnpjComLetras(l, sacadoTeste(), [this] { return m_p.DataHoraServidor(); }); !r.isEmpty()) {
        recusa(r, "CM_CNPJ", sCampo);
        return -1;
    }
    // Every value fits its column before anything is written: one that does not is named, never
    // told as another station's name.
    {
        static const QHash<QString, QString> rotulos = {
            {QStringLiteral("CM_NOM_CFG"), s("NOME DA CONFIGURAÇÃO")}, {QStringLiteral("CM_AGC_BCO"), s("AGÊNCIA")},
            {QStringLiteral("CM_DIG_AGC"), s("DÍGITO DA AGÊNCIA")},    {QStringLiteral("CM_CTA_COR"), s("CONTA CORRENTE")},
            {QStringLiteral("CM_DIG_CTA"), s("DÍGITO DA CONTA")},      {QStringLiteral("CM_NUM_CONV"), s("NÚMERO DO CONVÊNIO")},
            {QStringLiteral("CM_COD_CED"), s("CÓDIGO DO CEDENTE")},    {QStringLiteral("CM_RAZ_SOC"), s("RAZÃO SOCIAL")},
            {QStringLiteral("CM_END"), s("ENDEREÇO")},                 {QStringLiteral("CM_NUM_END"), s("NÚMERO DO ENDEREÇO")},
            {QStringLiteral("CM_BAI"), s("BAIRRO")},                   {QStringLiteral("CM_LOCAL_PGT"), s("LOCAL DE PAGAMENTO")},
            {QStringLiteral("CM_NUM_CRT"), s("NÚMERO DA CARTEIRA")},   {QStringLiteral("CM_ESP_CIE"), s("ESPÉCIE DO DOCUMENTO")}};
        // One entry for each column, in list order. A column without a label gets an empty one
        // from the lookup.
        QList<Colunas::TValor> valores;
        for (const QString& c : Colunas())
            valores.append({c, l.value(c), rotulos.value(c)});
        const Colunas::TResultado r = Colunas::Verifica(m_p.DBAUTO(), QStringLiteral("TAB_CFG_BLT"), valores);
        if (!r.bAceito) {
            // The temporary byte array lives until the end of this statement and recusa copies the
            // name into sCampo, so no pointer to it is left behind.
            recusa(r.sMensagem, r.sColuna.toLatin1().constData(), sCampo);
            return -1;
        }
    }
    // A new row has no key and gives 0 here, which marks it for insertion further down.
    int iCod = l.value(QStringLiteral("CM_COD_CFG")).toInt();
    // Whether another row holds this name (iCod as it stands when asked).
    const auto nomeDeOutra = [&] {
        return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CFG_BLT WHERE CM_NOM_CFG = ? AND CM_COD_CFG <> ?"),
                             {slips_config::txt(l, "CM_NOM_CFG"), iCod})
                   .toInt()
               > 0;
    };
    const QString sNomeRepetido = s("Esse nome de configuração já foi cadastrado, o programa não permite nomes de configuração repetidos.");
    if (nomeDeOutra()) {
        recusa(sNomeRepetido, "CM_NOM_CFG", sCampo);
        return -1;
    }
    const bool bNovo = iCod <= 0;
    if (bNovo) {
        // A generator is not rolled back in Firebird, so two stations never draw the same key, and
        // a save that fails afterwards only leaves a gap in the numbering.
        iCod = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT NEXT VALUE FOR GEN_COD_CFG_BLT FROM RDB$DATABASE")).toInt();
        if (iCod <= 0) {
            m_p.Mensagens().Aviso(s("Não foi possível salvar o registro, tente novamente."), kAviso);
            return -1;
        }
    }
    QVariantList valores;
    for (const QString& c : Colunas())
        valores << l.value(c);
    // The key goes last because it is the final placeholder of both statements.
    valores << iCod;
    QString sql;
    // For two columns A and B the INSERT becomes "(A, B, CM_COD_CFG) VALUES (?, ?, ?)" and the
    // UPDATE "SET A = ?, B = ? WHERE CM_COD_CFG = ?". In the UPDATE the join puts " = ?" after
    // each column but the last, which gets its own from the template.
    if (bNovo)
        sql = QStringLiteral("INSERT INTO TAB_CFG_BLT (%1, CM_COD_CFG) VALUES (%2?)")
                  .arg(Colunas().join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(int(Colunas().size())));
    else
        sql = QStringLiteral("UPDATE TAB_CFG_BLT SET %1 = ? WHERE CM_COD_CFG = ?").arg(Colunas().join(QStringLiteral(" = ?, ")));
    try {
        // Lives inside the try block, so it is already destroyed when the catch block runs and the
        // name query there is made outside the failed unit. Confirma is reached only if the
        // statement did not throw.
        TUnitOfWork u(m_p.DBAUTO());
        Sql::Consulta(m_p.DBAUTO(), sql, valores);
        u.Confirma();
    } catch (const TErroBanco& e) {
        // the unique name refused by another station's row saved meanwhile; any other failure
        // (the connection lost) is told as it came
        const bool bNome = !TUnitOfWork::ConexaoPerdida(e) && nomeDeOutra();
        recusa(bNome ? sNomeRepetido : e.Mensagem(), "CM_NOM_CFG", sCampo);
        return -1;
    }
    // Set only after the write is confirmed. A failed insert leaves the row without a key, so a
    // retry inserts again, while saving a stored row a second time updates it.
    slips_config::poe(l, "CM_COD_CFG", iCod);
    m_p.Mensagens().Aviso(s("Sempre teste as configurações do boleto antes de emiti-lo a um cliente.\n"
                            "Você pode fazer isso gerando um boleto para qualquer cliente(a partir de uma OS ou Venda Balcão)\n"
                            "com um valor de teste(10,00 R$), efetue o pagamento do boleto e verifique se o mesmo foi pago* pelo\n"
                            "banco em sua conta corrente.\n\n"
                            "*Normalmente, a compensação do boleto ocorre em 3 dias úteis após o pagamento."),
                          kAviso);
    return iCod;
}

// Returns true only after the deletion is confirmed. False covers both a declined question and a
// row already used by issued slips.
bool TConfigBLT::Apaga(int iCodCfg)
{
    // Asked before the unit of work is created, so none is open while the user decides.
    if (!m_p.Mensagens().Pergunta(s("Deseja apagar essa configuração de boleto?"), kPergunta))
        return false;
    TUnitOfWork u(m_p.DBAUTO());
    // Counted in the same unit of work as the deletion. Issued slips refer to their settings row
    // by this key and need it again to be read back.
    if (Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_BLT_EMI WHERE CM_COD_CFG_BLT = ?"), {iCodCfg}).toInt() > 0) {
        m_p.Mensagens().Aviso(s("Essa configuração já foi usada em boletos emitidos e não pode ser apagada: as reimpressões "
                                "e as remessas desses boletos dependem dela."),
                              kAviso);
        return false;
    }
    Sql::Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CFG_BLT WHERE CM_COD_CFG = ?"), {iCodCfg});
    u.Confirma();
    return true;
}

// iCodCfg must be the key of a stored row: the first update clears the mark on every row, whether
// or not the second finds one to set.
bool TConfigBLT::DefinePadrao(int iCodCfg)
{
    if (!m_p.Mensagens().Pergunta(s("Ao definir essa configuração como padrão, ela será automaticamente selecionada na "
                                    "janela de emissão de boletos.\nDeseja alterar essa configuração para PADRÃO?"),
                                  kPergunta))
        return false;
    TUnitOfWork u(m_p.DBAUTO());
    // Clearing has to come first, since in the other order it would also wipe the mark just set.
    // One unit of work holds both updates, so they are confirmed together.
    Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CFG_BLT SET CM_PADRAO = 'N'"));
    Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CFG_BLT SET CM_PADRAO = 'S' WHERE CM_COD_CFG = ?"), {iCodCfg});
    u.Confirma();
    m_p.Mensagens().Aviso(s("A configuração foi definida como PADRÃO."), kAviso);
    return true;
}

// Previews the name from the row as it stands in memory, saved or not, using its current
// remittance number.
QString TConfigBLT::ComoFicara(const TLinha& l)
{
    return s("Nome do arquivo: ") +
           NumeracaoBoleto::NomeDaRemessa(m_p, slips_config::txt(l, "CM_FORMATO_REM"), l.value(QStringLiteral("CM_NUM_REMESSA")).toInt());
}

// The example's result comes from the same function that names real files, so it follows that
// function's rules and the current date. The list of marks is plain text and has to be edited by
// hand when the marks change.
QString TConfigBLT::Ajuda()
{
    return s("Esse campo define o formato do nome do arquivo de remessa a ser gerado.\nVocê pode utilizar:\n"
             "[DIA]  - preenche com o dia atual\n[MES]  - preenche com o mês atual\n"
             "[MESSICRED] - preenche com o mês padrão sicred\n[ANO]  - preenche com o ano (2 digitos)\n"
             "[ANO4] - preenche com o ano (4 digitos)\n[NUM]  - preenche com o número da remessa\n"
             "Observação: Necessário informar a extensão do arquivo.\n\nExemplo:\nO formato: REM_[DIA][MES]_[NUM].rem\n"
             "Gera o seguinte nome de arquivo (caso o número da remessa fosse 123):\n") +
           NumeracaoBoleto::NomeDaRemessa(m_p, QStringLiteral("REM_[DIA][MES]_[NUM].rem"), 123);
}

// Leaves one title in the component for the caller to print or send, and true means the bank's
// code accepted it. Only slip errors become a message and false; a database error goes on to the
// caller.
bool TConfigBLT::BoletoTeste(const TLinha& cfg, TDUDuRozide& b)
{
    try {
        // Titles left by an earlier test would otherwise go out with the new one.
        b.ListadeBoletos.Clear();
        Boletos::PreparaComponente(b, cfg);
        // The same server time serves as the component's clock and as the issue time of the row
        // below, so the two cannot differ.
        b.Agora = m_p.DataHoraServidor();
        const QString sBanco = slips_config::txt(cfg, "CM_COD_BCO");
        // The test's our-number is derived from the remittance number: with CM_NUM_REMESSA at 1 it
        // is built from 2.
        const QString nn = Remessa::NossoNumero(sBanco, cfg.value(QStringLiteral("CM_NUM_REMESSA")).toInt() + 1);
        const Boletos::TSacadoBoleto sac = sacadoTeste();
        // Qt keeps a month addition inside the target month, so 31 January gives the last day of
        // February.
        const QDate venc = m_p.DataServidor().addMonths(1);
        const TLinha e = Boletos::NovaEmitida(cfg, nn, venc, 10.0, QStringLiteral("1"), b.Agora, sac,
                                              {s("MASSA DE TESTES"), s("MASSA DE TESTES"), s("MASSA DE TESTES")});
        // The reference points at the title held by the component, so the occurrence set next
        // belongs to the slip that is printed or sent. False asks for the text as written at
        // issue, not as on a reprint.
        TZvTitulo& t = Boletos::Preenche(b, e, cfg, false);
        t.OcorrenciaOriginal = TZvTipoOcorrencia::toRemessaRegistrar;
        b.Banco.MontarCodigoBarras(t); // a slip the bank refuses is told now, not on the page
        return true;
    } catch (const TErroBoleto& e) {
        m_p.Mensagens().Informacao(s("Falha ao gerar boleto. Verifique as configurações e tente novamente.\n") + e.Mensagem(),
                                   kInformacao);
        return false;
    }
}

// The payer of the test slips: the company's address under a fixed company tax number.
Boletos::TSacadoBoleto TConfigBLT::sacadoTeste()
{
    // The column order must follow the address fields of TSacadoBoleto, because the returned value
    // is filled by position. Without a company row the payer keeps its name and number and has an
    // empty address.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_END, CM_NUM_END, CM_BAI, CM_CID, CM_UF, "
                                                              "CM_CEP FROM TAB_CAD_AUT"));
    if (q.next())
        return {s("TESTE DE REMESSA"), s(slips_config::kCnpjTeste), q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
    return {s("TESTE DE REMESSA"), s(slips_config::kCnpjTeste), {}, {}, {}, {}, {}, {}};
}

// Fills the component with twenty titles and succeeds only if their typeable lines show enough
// different check digits. The caller supplies the random numbers through sorteio, which counts in
// whole reais.
bool TConfigBLT::MassaTesteCaixa(const TLinha& cfg, TDUDuRozide& b, const std::function<int()>& sorteio)
{
    const QString sBanco = slips_config::txt(cfg, "CM_COD_BCO");
    if (sBanco != QStringLiteral("104") && sBanco != QStringLiteral("105")) {
        m_p.Mensagens().Aviso(s("É necessário utilizar um configuração da CAIXA ECONOMICA para utilizar essa função."), kAviso);
        return false;
    }
    // Sets keep each digit once, so their sizes tell how many different values were seen.
    QSet<QChar> livre, geral;
    try {
        b.ListadeBoletos.Clear();
        Boletos::PreparaComponente(b, cfg);
        b.Agora = m_p.DataHoraServidor();
        const Boletos::TSacadoBoleto sac = sacadoTeste();
        qint64 centavos = 1000;
        QDate venc = m_p.DataServidor();
        for (int i = 1; i <= 20; ++i) {
            // The counter serves as both our-number and document number, so the titles differ from
            // each other in the free field too. The first one is worth 10.00 and is due today.
            const TLinha e = Boletos::NovaEmitida(cfg, Remessa::NossoNumero(sBanco, i), venc, Dinheiro::Reais(centavos),
                                                  QString::number(i), b.Agora, sac,
                                                  {s("MASSA DE TESTES"), s("MASSA DE TESTES"), s("MASSA DE TESTES")});
            TZvTitulo& t = Boletos::Preenche(b, e, cfg, false);
            // These titles carry the write-off instruction, whereas the single test slip carries
            // registration.
            t.OcorrenciaOriginal = TZvTipoOcorrencia::toRemessaBaixar;
            const QString linha = b.Banco.MontarLinhaDigitavel(b.Banco.MontarCodigoBarras(t), t);
            // Positions count the dots and spaces of the punctuated line. Its three blocks take
            // 11, 12 and 12 characters, each followed by a space, so index 38 is the general check
            // digit. Index 35 is the last digit of the free field, just before the third block's
            // own check digit at 36.
            livre.insert(linha.at(35));
            geral.insert(linha.at(38));
            // Sets the value of the next title in cents: after the first one, a draw of 50 gives
            // 5000 + 2 × 112 = 5224, or 52.24. Changing the value and the due date varies the
            // general check digit. The casts make the arithmetic 64-bit before it multiplies.
            centavos = qint64(sorteio()) * 100 + qint64(i + 1) * 112;
            // Starting on 10 January, the due dates run 11 February, 12 March and so on.
            venc = venc.addDays(1).addMonths(1);
        }
    } catch (const TErroBoleto& e) {
        m_p.Mensagens().Informacao(s("Falha ao gerar remessa. Verifique as configurações e tente novamente.\n") + e.Mensagem(),
                                   kInformacao);
        return false;
    }
    // A bar code's general check digit is never 0, so only 1 to 9 count and nine values are the
    // full set. The free-field digit can also be 0, hence ten.
    geral.remove(QLatin1Char('0'));
    if (livre.size() < 10 || geral.size() < 9) {
        m_p.Mensagens().Informacao(s("Não foi possível gerar todos os boletos necessários. Tente novamente."), kInformacao);
        return false;
    }
    return true;
}

QString TConfigBLT::NomeRemessaTeste(const TLinha& l)
{
    // Uses the number after the row's current one: a row at 5 gives a name with 6.
    return NumeracaoBoleto::NomeDaRemessa(m_p, slips_config::txt(l, "CM_FORMATO_REM"), l.value(QStringLiteral("CM_NUM_REMESSA")).toInt() + 1);
}

// The row supplies the registration option, the layout and the number, while the bank and the
// titles are those already in the component, so cfg should be the row it was prepared with.
bool TConfigBLT::RemessaTeste(const TLinha& cfg, TDUDuRozide& b, const QString& sCaminho)
{
    if (slips_config::txt(cfg, "CM_BLT_REG") != QStringLiteral("S")) {
        m_p.Mensagens().Aviso(s("Para utilizar essa função a configuração de boleto utilizada deve estar com a opção "
                                "REGISTRO como: SIM."),
                              kAviso);
        return false;
    }
    b.LayoutRemessa = Boletos::LeiauteRemessa(cfg, b.Banco.TipoCobranca());
    // The component takes folder and file name separately. absolutePath also resolves a relative
    // path against the current folder.
    const QFileInfo fi(sCaminho);
    b.DirArqRemessa = fi.absolutePath();
    b.NomeArqRemessa = fi.fileName();
    try {
        // The row's number is passed on and not advanced or stored here, so the settings row stays
        // as it was.
        Cnab::GerarRemessa(b, cfg.value(QStringLiteral("CM_NUM_REMESSA")).toInt());
    } catch (const TErroBoleto& e) {
        m_p.Mensagens().Aviso(s("Não foi possível gerar o arquivo de remessa.\n") + e.Mensagem(), kAviso);
        return false;
    }
    // A return without an exception is not taken as success on its own: the file must also be
    // found at the chosen path.
    if (!QFile::exists(sCaminho)) {
        m_p.Mensagens().Aviso(s("Não foi possível gerar o arquivo de remessa."), kAviso);
        return false;
    }
    m_p.Mensagens().Aviso(s("Arquivo de remessa gerado com sucesso."), kAviso);
    return true;
}
