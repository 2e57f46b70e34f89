/*
 * Keeps one customer's representatives in TAB_CAD_REP, with the customer's code fixed when the
 * object is built. Lista and Le share one column list and one row reader, so a record looks the
 * same whichever way it was read. Salva checks and normalises a record, inserts or updates it,
 * then reads it back through Le into the caller's record. Exclui first confirms the row through
 * Le, then lets the count from Usos choose between deleting and inactivating. Notices and
 * questions go to the user through Mensagens, and the return value tells the caller only the
 * outcome.
 */
#include "customers/Representantes.h"

#include "customers/CadCli.h"

#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {


// Shared by the SELECTs of Lista and Le. deLinha fetches the values by these names, so the order
// here is free, but a name dropped from the list would leave its field empty in both.
const QString kColunasRepresentantes = QStringLiteral(
    "CM_COD_REP, CM_COD_CLI, CM_NOM_REP, CM_CPF_REP, CM_RG_REP, CM_SEN_USR, CM_TEL, CM_TEL_CEL, CM_OPE_CEL, "
    "CM_RADIO, CM_MAIL, CM_DAT_NASC, CM_DEP_TO, CM_TIME_FUR, CM_OBS, CM_INA_TVO");

// The query must already stand on a row, after a next() that returned true. A NULL column comes
// out as an empty string or an invalid date, which Salva turns back into NULL.
TRepresentante deLinha(const QSqlQuery& q)
{
    const auto t = [&](const char* c) { return q.value(QString::fromLatin1(c)).toString(); };
    TRepresentante r;
    r.iCodRep = q.value(QStringLiteral("CM_COD_REP")).toInt();
    r.iCodCli = q.value(QStringLiteral("CM_COD_CLI")).toInt();
    r.sNome = t("CM_NOM_REP");
    r.sCpf = t("CM_CPF_REP");
    r.sRg = t("CM_RG_REP");
    r.sSenha = t("CM_SEN_USR");
    r.sTel = t("CM_TEL");
    r.sTelCel = t("CM_TEL_CEL");
    r.sOpeCel = t("CM_OPE_CEL");
    r.sRadio = t("CM_RADIO");
    r.sMail = t("CM_MAIL");
    r.dNasc = q.value(QStringLiteral("CM_DAT_NASC")).toDate();
    r.sDepto = t("CM_DEP_TO");
    r.sTime = t("CM_TIME_FUR");
    r.sObs = t("CM_OBS");
    r.sInativo = t("CM_INA_TVO");
    return r;
}

// Gives an empty text as a NULL that still carries the string type, so optional columns hold NULL
// and not ''.
QVariant textoOuNulo(const QString& v)
{
    return v.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v);
}

} // namespace

// Keeps a reference to the principal, which must therefore outlive this object.
TRepresentantes::TRepresentantes(TDMPrincipal& principal, int iCodCli) : m_p(principal), m_iCodCli(iCodCli) {}

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. The empty first entry stands for no operator, and Salva stores it as NULL.
const QStringList& TRepresentantes::Operadoras()
{
    static const QStringList ops = {QString(), QStringLiteral("Aeiou"), QStringLiteral("Amazonia Celular"),
                                    QStringLiteral("Americel"), QStringLiteral("BrasilTelecom"), QStringLiteral("Claro"),
                                    QStringLiteral("Ctbc"), QStringLiteral("Nextel"), QStringLiteral("Oi"),
                                    QStringLiteral("Tim"), QStringLiteral("Vivo")};
    return ops;
}

// The length is tested first, so an empty or masked text such as "123.456.789-09" (14 characters)
// gives false without reaching TCadCli.
bool TRepresentantes::ValidaCPF(const QString& sCpf)
{
    // The same check digits as the customer's CPF, on the 11 characters as stored.
    return sCpf.size() == 11 && TCadCli::ValidaCPF(sCpf);
}

QList<TRepresentante> TRepresentantes::Lista(TBusca tipo, const QString& sTexto)
{
    // A text of blanks only counts as no text: no filter, no second bound value and no notice.
    const QString texto = sTexto.trimmed();
    QString filtro;
    if (!texto.isEmpty()) {
        switch (tipo) {
        case TBusca::Nome: filtro = QStringLiteral(" AND UPPER(CM_NOM_REP) LIKE ?"); break;
        case TBusca::CPF: filtro = QStringLiteral(" AND CM_CPF_REP LIKE ?"); break;
        case TBusca::Departamento: filtro = QStringLiteral(" AND UPPER(CM_DEP_TO) LIKE ?"); break;
        }
    }
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ") + kColunasRepresentantes + QStringLiteral(" FROM TAB_CAD_REP WHERE CM_COD_CLI = ?") + filtro
              + QStringLiteral(" ORDER BY CM_NOM_REP, CM_COD_REP"));
    // The values are bound by position, so the customer goes first and the search text second, as
    // the ? marks stand in the statement. A search for "ana" binds "%ANA%", in upper case to match
    // the UPPER() around the name and department columns.
    q.addBindValue(m_iCodCli);
    if (!texto.isEmpty())
        q.addBindValue(QLatin1Char('%') + texto.toUpper() + QLatin1Char('%'));
    Executa(q);
    QList<TRepresentante> lista;
    while (q.next())
        lista << deLinha(q);
    // Only a search that finds nothing gets a notice; a customer without representatives just
    // yields an empty list.
    if (lista.isEmpty() && !texto.isEmpty()) {
        const char* aviso = tipo == TBusca::Nome ? "NOME não encontrado."
                            : tipo == TBusca::CPF ? "CPF não encontrado."
                                                  : "DEPARTAMENTO não encontrado.";
        m_p.Mensagens().Aviso(s(aviso));
    }
    return lista;
}

// The customer is part of the condition, so another customer's key gives nullopt just as an
// unknown key does. Exclui relies on this.
std::optional<TRepresentante> TRepresentantes::Le(int iCodRep)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT ") + kColunasRepresentantes + QStringLiteral(" FROM TAB_CAD_REP WHERE CM_COD_REP = ? AND CM_COD_CLI = ?"));
    q.addBindValue(iCodRep);
    q.addBindValue(m_iCodCli);
    Executa(q);
    if (!q.next())
        return std::nullopt;
    return deLinha(q);
}

void TRepresentantes::notaCpf(const QStringList& linhas)
{
    // The note can be stopped for good from its own box (CM_INF_CPF off).
    bool parar = false;
    m_p.Mensagens().MsgNaoMostrar(false, QString(), linhas.join(QStringLiteral("\r\n")), kInformacao, parar);
    if (parar) {
        // There is no WHERE, so the note is switched off in every row of TAB_CON_FIG and not for
        // this customer alone. Salva tests the same flag before calling here.
        QSqlQuery q(m_p.DBAUTO());
        Executa(q, QStringLiteral("UPDATE TAB_CON_FIG SET CM_INF_CPF = 'False'"));
    }
}

// The record is written only at the end, from the row read back; the steps before work on local
// copies, so a refusal leaves it untouched.
bool TRepresentantes::Salva(TRepresentante& r)
{
    IMensagens& msg = m_p.Mensagens();
    const QString nome = r.sNome.trimmed().toUpper();
    if (nome.isEmpty()) {
        msg.Aviso(s("O NOME do representante deve ser preenchido."));
        return false;
    }
    // The name and the birth date as the window names them, before anything is asked or stored.
    if (!Colunas::Avisa(msg, Colunas::Confere(Colunas::TRegra::Nome, nome, s("Nome"))) ||
        !Colunas::Avisa(msg, Colunas::Confere(Colunas::TRegra::Nascimento, r.dNasc.isValid() ? QVariant(r.dNasc) : QVariant(),
                                              s("Nascimento"), m_p.DataServidor())))
        return false;
    // The mask's points and hyphen are not stored: the CPF is kept as its digits.
    static const QRegularExpression naoDigitos(QStringLiteral("[.\\-/ ]"));
    // "123.456.789-09" becomes "12345678909", the 11 characters that ValidaCPF needs. Characters
    // other than the point, hyphen, slash and space stay in.
    const QString cpf = r.sCpf.trimmed().remove(naoDigitos);

    m_p.AbreCfgGer();
    // The two flags are independent: CM_VAL_CPF decides whether the CPF is checked, CM_INF_CPF
    // whether a note tells the user which of the two states is on.
    const bool valida = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_VAL_CPF")));
    const bool informa = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_INF_CPF")));
    if (valida) {
        if (informa)
            notaCpf({s("A validação de CNPJ/CPF está ativa."), s("Sempre que você sair do campo \"CNPJ/CPF\""),
                     s("a informação será validada conforme o tipo "), s("escolhido (fisíco/jurídico). Para"),
                     s(" DESATIVAR essa configuração acesse a aba: "),
                     s("ADMINISTRAÇÃO>CONFIGURAÇÕES>ABA CLIENTES e desmarque a opção"), s("\"VALIDAR CNPJ/CPF\".")});
        // A notice only: the CPF is saved as typed.
        if (!cpf.isEmpty() && (cpf.size() < 11 || !ValidaCPF(cpf)))
            msg.Aviso(s("CPF digitado não é valido."));
    } else if (informa) {
        notaCpf({s("A validação de CNPJ/CPF está desativada."), s("Para ATIVAR essa configuração acesse"),
                 s("a aba: ADMINISTRAÇÃO>CONFIGURAÇÕES>ABA CLIENTE e marque"), s("a opção \"VALIDAR CNPJ/CPF\".")});
    }

    // The keys are the placeholder names without their colon, and both statements below use the
    // same ones. Where a text is trimmed, that comes before the cut, so outer blanks don't use up
    // the length; the password and the observation keep their blanks.
    QVariantMap v;
    // The customer comes from this object and not from r.iCodCli, so a record filled in elsewhere
    // is still stored under this customer.
    v[QStringLiteral("CLI")] = m_iCodCli;
    v[QStringLiteral("NOM")] = nome.left(150);
    v[QStringLiteral("CPF")] = textoOuNulo(cpf.left(20));
    v[QStringLiteral("RG")] = textoOuNulo(r.sRg.trimmed().left(15));
    v[QStringLiteral("SEN")] = textoOuNulo(r.sSenha.left(6));
    v[QStringLiteral("TEL")] = textoOuNulo(Texto::AjustaTel(r.sTel).left(15));
    v[QStringLiteral("CEL")] = textoOuNulo(Texto::AjustaTel(r.sTelCel).left(15));
    v[QStringLiteral("OPE")] = textoOuNulo(r.sOpeCel.left(20));
    v[QStringLiteral("RAD")] = textoOuNulo(r.sRadio.trimmed().left(15));
    v[QStringLiteral("MAIL")] = textoOuNulo(r.sMail.trimmed().toLower().left(150));
    v[QStringLiteral("NASC")] = r.dNasc.isValid() ? QVariant(r.dNasc) : QVariant(QMetaType::fromType<QDate>());
    v[QStringLiteral("DEP")] = textoOuNulo(r.sDepto.trimmed().left(50));
    v[QStringLiteral("TIME")] = textoOuNulo(r.sTime.trimmed().left(50));
    v[QStringLiteral("OBS")] = textoOuNulo(r.sObs.left(254));
    // Anything but an exact "S" is stored as "N", an empty flag included.
    v[QStringLiteral("INA")] = r.sInativo == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");

    QString erro;
    // A key of 0 or less, such as the initial -1, means a new record. After the two branches the
    // same test means failure, which is why the update sets -1 when it goes wrong.
    int chave = r.iCodRep;
    if (chave <= 0) {
        chave = m_p.InsereIncrementa(
            QStringLiteral("TAB_CAD_REP"), QStringLiteral("CM_COD_REP"),
            QStringLiteral("INSERT INTO TAB_CAD_REP (CM_COD_REP, CM_COD_CLI, CM_NOM_REP, CM_CPF_REP, CM_RG_REP, CM_SEN_USR, "
                           "CM_TEL, CM_TEL_CEL, CM_OPE_CEL, CM_RADIO, CM_MAIL, CM_DAT_NASC, CM_DEP_TO, CM_TIME_FUR, CM_OBS, "
                           "CM_INA_TVO) VALUES (:CHAVE, :CLI, :NOM, :CPF, :RG, :SEN, :TEL, :CEL, :OPE, :RAD, :MAIL, :NASC, "
                           ":DEP, :TIME, :OBS, :INA)"),
            v, &erro);
    } else {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("UPDATE TAB_CAD_REP SET CM_NOM_REP = :NOM, CM_CPF_REP = :CPF, CM_RG_REP = :RG, "
                                 "CM_SEN_USR = :SEN, CM_TEL = :TEL, CM_TEL_CEL = :CEL, CM_OPE_CEL = :OPE, CM_RADIO = :RAD, "
                                 "CM_MAIL = :MAIL, CM_DAT_NASC = :NASC, CM_DEP_TO = :DEP, CM_TIME_FUR = :TIME, CM_OBS = :OBS, "
                                 "CM_INA_TVO = :INA WHERE CM_COD_REP = :CHAVE AND CM_COD_CLI = :CLI"));
        // The map also holds CLI, which the update uses only in its WHERE, so a representative
        // can't move to another customer here.
        for (auto it = v.cbegin(); it != v.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        q.bindValue(QStringLiteral(":CHAVE"), chave);
        // An update that ran but touched no row, because the key is gone or belongs to another
        // customer, counts as a failure too.
        if (!q.exec() || q.numRowsAffected() != 1) {
            erro = TErroBanco::texto(q.lastError());
            chave = -1;
        }
    }
    if (chave <= 0) {
        m_p.RegistraLOGERRO(s("REPRESENTANTE"), s("Representante não salvo (cliente %1): %2").arg(m_iCodCli).arg(erro));
        msg.Aviso(s("Não foi possível salvar o registro. Tente novamente"));
        return false;
    }
    // Reading back gives the caller the key and the values as stored: a new " ana " returns as
    // "ANA" with its code.
    if (const auto lido = Le(chave))
        r = *lido;
    return true;
}

int TRepresentantes::Usos(int iCodRep)
{
    // The sales and service-order tables come with their subsystems; until then nothing used it.
    int n = 0;
    // A table without the CM_COD_USR_CLI column is skipped and adds nothing. Otherwise the counts
    // add up: two sales and one order give 3.
    for (const QString& tabela : {QStringLiteral("TAB_VND_BAL"), QStringLiteral("TAB_CAD_OS")}) {
        if (!m_p.TemCampo(QStringLiteral("CM_COD_USR_CLI"), tabela))
            continue;
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CM_COD_USR_CLI = ?").arg(tabela));
        q.addBindValue(iCodRep);
        Executa(q);
        if (q.next())
            n += q.value(0).toInt();
    }
    return n;
}

TRepresentantes::TExclusao TRepresentantes::Exclui(int iCodRep)
{
    IMensagens& msg = m_p.Mensagens();
    // Le also proves that the row belongs to this customer, which Usos doesn't check, since it
    // counts by the representative's key alone.
    if (iCodRep <= 0 || !Le(iCodRep)) {
        msg.Aviso(s("Nenhum representante selecionado para ser excluído."));
        return TExclusao::Nenhum;
    }
    QSqlQuery q(m_p.DBAUTO());
    // The count is taken before the question, so the user is offered only what applies. A "no" to
    // either question returns Mantido with nothing written.
    if (Usos(iCodRep) == 0) {
        if (!msg.Pergunta(s("Deseja excluir esse REPRESENTANTE?")))
            return TExclusao::Mantido;
        q.prepare(QStringLiteral("DELETE FROM TAB_CAD_REP WHERE CM_COD_REP = ? AND CM_COD_CLI = ?"));
        q.addBindValue(iCodRep);
        q.addBindValue(m_iCodCli);
        Executa(q);
        msg.Informacao(s("Representante excluído com sucesso."), kInformacao);
        return TExclusao::Excluido;
    }
    msg.Aviso(s("Esse REPRESENTANTE já foi utilizado, portanto, não poderá ser excluído. Se quiser, ele pode ser inativado."));
    if (!msg.Pergunta(s("Deseja INATIVAR esse REPRESENTANTE?")))
        return TExclusao::Mantido;
    // The row and its key stay, so sales and orders that name the representative can still find
    // it.
    q.prepare(QStringLiteral("UPDATE TAB_CAD_REP SET CM_INA_TVO = 'S' WHERE CM_COD_REP = ? AND CM_COD_CLI = ?"));
    q.addBindValue(iCodRep);
    q.addBindValue(m_iCodCli);
    Executa(q);
    msg.Informacao(s("Representante INATIVADO com sucesso."), kInformacao);
    return TExclusao::Inativado;
}
