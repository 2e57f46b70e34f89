/*
 * Maintains users, kinds of user and the rights of both to the system's screens. Rights are rows
 * in which 0 means allowed and other values denied; TDireitosAcesso reads and toggles them for
 * TUsuarios and TTiposUsuario, which supply the SQL for their own tables. A kind's rows are a
 * template, copied to a user when he is created and independent afterwards. TNovoUsr handles one
 * record: Abre loads it, confere normalises and checks it, Salva writes it, and Testa saves before
 * it tries the mail account. Several rules here exist to keep at least one administrator.
 */
#include "access/Usuarios.h"
#include "ui/Email.h"

#include "access/Login.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "context/Senhas.h"
#include "core/Texto.h"

#include <QSqlQuery>
#include <QVariant>

namespace {


// Only prepares the statement. The caller still has to bind the values and run Executa; a
// statement the engine rejects throws here.
QSqlQuery prepara(TDMPrincipal& p, const QString& sql)
{
    QSqlQuery q(p.DBAUTO());
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    return q;
}

// Returns the first column of the first row, or an invalid value when there is no row. An invalid
// value is also null, so "SELECT FIRST 1 1 ..." with isNull() serves as an existence test
// throughout this code, and toInt() on it gives 0.
QVariant valor(TDMPrincipal& p, const QString& sql, const QVariantList& parametros = {})
{
    QSqlQuery q = prepara(p, sql);
    for (const QVariant& v : parametros)
        q.addBindValue(v);
    Executa(q);
    return q.next() ? q.value(0) : QVariant();
}

// Values are bound by position, in the order of the question marks: for "SET X = ? WHERE K = ?",
// the list {1, 42} writes 1 into the row with key 42.
void executa(TDMPrincipal& p, const QString& sql, const QVariantList& parametros = {})
{
    QSqlQuery q = prepara(p, sql);
    for (const QVariant& v : parametros)
        q.addBindValue(v);
    Executa(q);
}

// A row posted with a key of Incrementa; a key taken meanwhile by another station is retried.
void insere(TDMPrincipal& p, const QString& tabela, const QString& campo, const QString& sql, const QVariantMap& valores)
{
    // A result below 1 means no row was written. Throwing makes the caller leave its unit of work
    // without Confirma.
    QString erro;
    if (p.InsereIncrementa(tabela, campo, sql, valores, &erro) < 1)
        throw TErroBanco(erro);
}

QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

const QString kSemAdministrador = QStringLiteral("É necessário que pelo menos um usuário seja do tipo: ADMINISTRADOR.");

} // namespace

// ---- rights shared by users and kinds --------------------------------------------------------

QList<TAbaSistema> TDireitosAcesso::Abas()
{
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT DISTINCT CM_ABA FROM TAB_CAD_TEL ORDER BY CM_ABA"));
    QList<TAbaSistema> r;
    while (q.next()) {
        const QString aba = texto(q.value(0));
        r << TAbaSistema{aba, Texto::DevolveNomeAreaSistema(aba)};
    }
    return r;
}

// A database without the column counts as having the setting off. The check has to come first, as
// the SELECT would fail on a column that does not exist.
bool TDireitosAcesso::PecasSoDoCadastro()
{
    if (!m_p.TemCampo(QStringLiteral("CM_PEC_EST"), QStringLiteral("TAB_CON_FIG")))
        return false;
    return Texto::StringToBoolean(valor(m_p, QStringLiteral("SELECT FIRST 1 CM_PEC_EST FROM TAB_CON_FIG")).toString());
}

// sLe must return the screen code, the present value and the kind's description, in that order;
// sGrava takes the new value and then the key. True means the right now stands as asked, even if
// nothing had to change. False means the row is missing, the administrator rule refused, or the
// user declined the setting, and then nothing was written.
bool TDireitosAcesso::marca(const QString& sLe, const QString& sGrava, int iChave, bool bAutorizado, const QList<int>& telasPecas)
{
    QSqlQuery q = prepara(m_p, sLe);
    q.addBindValue(iChave);
    Executa(q);
    if (!q.next())
        return false;
    const int tela = q.value(0).toInt();
    // A stored 0 reads as allowed. With 0 stored and bAutorizado false, agora is true, the two
    // differ, and the code goes on to write 1.
    const bool agora = q.value(1).toInt() == 0;
    // Leaves before the rules below, so marking a right as it already is brings no notice or
    // question. Beyond this point, agora true means the right is being taken away.
    if (agora == bAutorizado)
        return true;
    // Only a change from allowed to denied is ruled.
    if (agora && texto(q.value(2)) == kDescAdministrador && tela == TelasAcesso::ControleAcesso) {
        m_p.Mensagens().Aviso(QStringLiteral("Você não pode bloquear o CONTROLE DE ACESSO para um usuário do tipo: ADMINISTRADOR."), kAviso);
        return false;
    }
    // The setting the right needs and the right itself: both or neither, and only once asked.
    bool bAtivaPecas = false;
    // Denying one of these screens has an effect only with the parts setting on, so the user is
    // asked when it is off. Giving the right back does not ask and does not touch the setting.
    if (agora && telasPecas.contains(tela) && !PecasSoDoCadastro()) {
        IMensagens& msg = m_p.Mensagens();
        msg.Aviso(QStringLiteral("Essa permissão tem efeito apenas quando estiver marcada a opção: aba: ADMINISTRAÇÃO>CONFIGURAÇÕES>OS E "
                                 "ORÇAMENTOS>GRADE DE PEÇAS>PERMITIR APENAS PEÇAS QUE EXISTEM NO CADASTRO; E entra em vigor a partir "
                                 "do momento em que a OS é salva."),
                  kAviso);
        if (!msg.Pergunta(QStringLiteral("Deseja ativar essa configuração agora?"), kPergunta)) {
            msg.Aviso(QStringLiteral("Permissão não foi alterada."), kAviso);
            return false;
        }
        // Only noted here; the write waits so that it falls in the same unit as the change of the
        // right.
        bAtivaPecas = true;
    }
    TUnitOfWork u(m_p.DBAUTO());
    if (bAtivaPecas)
        executa(m_p, QStringLiteral("UPDATE TAB_CON_FIG SET CM_PEC_EST = 'S'"));
    executa(m_p, sGrava, {bAutorizado ? 0 : 1, iChave});
    u.Confirma();
    return true;
}

// The query must return row key, screen code, description and stored value in that order, and take
// the owner before the area as its two parameters.
QList<TDireito> TDireitosAcesso::direitos(const QString& sql, int iDono, const QString& sAba)
{
    QSqlQuery q = prepara(m_p, sql);
    q.addBindValue(iDono);
    q.addBindValue(sAba);
    Executa(q);
    QList<TDireito> r;
    while (q.next())
        r << TDireito{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt() == 0};
    return r;
}

// ---- users ---------------------------------------------------------------------------------

QList<TLinhaUsuario> TUsuarios::Filtra(const QString& sPesquisa)
{
    // Codes of zero or less are kept out of the list, as they are from the counts of users and
    // administrators further on.
    QString sql = QStringLiteral("SELECT CM_COD_USR, CM_LOG_USR, CM_NOM_USR, CM_TIP_USR, CM_COD_TIP_USR, CM_DESC_OS, CM_DESC_VND "
                                 "FROM TAB_CAD_USR WHERE CM_COD_USR > 0");
    // A blank search adds no condition and lists everyone. The same flag decides on the parameter
    // below, so that the marker and its value come or stay away together.
    const bool filtra = !sPesquisa.trimmed().isEmpty();
    if (filtra)
        sql += QStringLiteral(" AND CM_NOM_USR LIKE ? ESCAPE '\\'");
    sql += QStringLiteral(" ORDER BY CM_NOM_USR");
    QSqlQuery q = prepara(m_p, sql);
    if (filtra) {
        // Makes typed wildcards count as plain characters. The backslash has to be replaced first,
        // or the ones added for % and _ would be doubled. A search for "50%_A" becomes "50\%\_A%",
        // and the final % asks for names that begin with the text.
        QString inicio = sPesquisa;
        inicio.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        q.addBindValue(inicio + QLatin1Char('%'));
    }
    Executa(q);
    // A user without a kind gets -1, because converting the null would give 0 and look like a
    // code.
    QList<TLinhaUsuario> r;
    while (q.next())
        r << TLinhaUsuario{q.value(0).toInt(), texto(q.value(1)), texto(q.value(2)), texto(q.value(3)),
                           q.value(4).isNull() ? -1 : q.value(4).toInt(), q.value(5).toDouble(), q.value(6).toDouble()};
    return r;
}

bool TUsuarios::TemUsuarios()
{
    return TLogin(m_p).TemUsuarios();
}

// The area is taken from the screen table and not from the copy in the right row, so a screen
// moved to another area is listed there. A right whose screen no longer exists is left out by the
// join.
QList<TDireito> TUsuarios::Direitos(int iCodUsr, const QString& sAba)
{
    return direitos(QStringLiteral("SELECT P.CM_COD_PER, P.CM_COD_TEL, T.CM_DES_TEL, P.CM_PER_USR FROM TAB_CAD_PER P "
                                   "JOIN TAB_CAD_TEL T ON T.CM_COD_TEL = P.CM_COD_TEL "
                                   "WHERE P.CM_COD_USR = ? AND T.CM_ABA = ? ORDER BY T.CM_DES_TEL, P.CM_COD_PER"),
                    iCodUsr, sAba);
}

// The LEFT JOIN keeps the right readable even if its user row is missing; the description is then
// empty and the administrator rule does not apply.
bool TUsuarios::MarcaDireito(int iChave, bool bAutorizado)
{
    return marca(QStringLiteral("SELECT P.CM_COD_TEL, P.CM_PER_USR, U.CM_TIP_USR FROM TAB_CAD_PER P "
                                "LEFT JOIN TAB_CAD_USR U ON U.CM_COD_USR = P.CM_COD_USR WHERE P.CM_COD_PER = ?"),
                 QStringLiteral("UPDATE TAB_CAD_PER SET CM_PER_USR = ? WHERE CM_COD_PER = ?"), iChave, bAutorizado,
                 {TelasAcesso::AltValorGradePecas});
}

// A value out of range does not stop the write: after the warning, 0 is stored in its place. The
// returned number is the one stored, so the caller should display it instead of what was typed. An
// entry of 120 gives the warning and returns 0. sCampo goes into the SQL text and must be a fixed
// column name.
double TUsuarios::gravaDesconto(int iCodUsr, const QString& sCampo, double dValor, const QString& sAviso)
{
    if (dValor < 0 || dValor > 100) {
        m_p.Mensagens().Aviso(sAviso, kAviso);
        dValor = 0;
    }
    dValor = Texto::RoundTo2(dValor);
    // The column is one of two fixed names.
    executa(m_p, QStringLiteral("UPDATE TAB_CAD_USR SET %1 = ? WHERE CM_COD_USR = ?").arg(sCampo), {dValor, iCodUsr});
    return dValor;
}

double TUsuarios::GravaDescontoOS(int iCodUsr, double dValor)
{
    return gravaDesconto(iCodUsr, QStringLiteral("CM_DESC_OS"), dValor,
                         QStringLiteral("O percentual de desconto nos serviços deve ser um valor entre 0 e 100."));
}

double TUsuarios::GravaDescontoVnd(int iCodUsr, double dValor)
{
    return gravaDesconto(iCodUsr, QStringLiteral("CM_DESC_VND"), dValor,
                         QStringLiteral("O percentual de desconto nas vendas deve ser um valor entre 0 e 100."));
}

// Replaces all the rows of the user with one per screen, asking permissao for the value to store.
// It opens no unit of work, so the caller must hold one; otherwise a failure after the DELETE
// would leave the user with some or none of his rows.
void TUsuarios::insereDireitos(int iCodUsr, const std::function<int(int iCodTel)>& permissao)
{
    executa(m_p, QStringLiteral("DELETE FROM TAB_CAD_PER WHERE CM_COD_USR = ?"), {iCodUsr});
    QSqlQuery telas(m_p.DBAUTO());
    Executa(telas, QStringLiteral("SELECT CM_COD_TEL, CM_ABA FROM TAB_CAD_TEL ORDER BY CM_COD_TEL"));
    const QString sql = QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR, CM_ABA) "
                                       "VALUES (:CHAVE, :USR, :TEL, :PER, :ABA)");
    while (telas.next()) {
        const int tela = telas.value(0).toInt();
        insere(m_p, QStringLiteral("TAB_CAD_PER"), QStringLiteral("CM_COD_PER"), sql,
               {{QStringLiteral("USR"), iCodUsr},
                {QStringLiteral("TEL"), tela},
                {QStringLiteral("PER"), permissao(tela)},
                {QStringLiteral("ABA"), telas.value(1)}});
    }
}

void TUsuarios::DefinePermissoes(int iCodUsr)
{
    // All the rows or none: a redefinition cut halfway would leave rights nobody chose.
    TUnitOfWork uow(m_p.DBAUTO());
    // Stores 0, allowed, for each screen except PedirSenha, which gets 1.
    insereDireitos(iCodUsr, [](int tela) { return tela == TelasAcesso::PedirSenha ? 1 : 0; });
    uow.Confirma();
    m_p.Mensagens().Informacao(QStringLiteral("Permissões definidas com sucesso!"), kInformacao);
}

// Leaves the unit of work to its callers: Salva runs it together with the new user's row,
// DefinePermissoesPorTipo in a unit of its own.
void TUsuarios::CopiaPermissoesDoTipo(int iCodUsr, int iCodTipUsr)
{
    // Each insert replaces the earlier value for the same screen. If rows 9 and 4 both name one
    // screen, row 9 is read first and row 4 then takes its place, so the lowest key decides.
    QHash<int, int> modelo;
    QSqlQuery q = prepara(m_p, QStringLiteral("SELECT CM_COD_TEL, CM_TEM_PER FROM TAB_CTR_PER_TIP WHERE CM_COD_TIP_USR = ? "
                                              "ORDER BY CM_COD_CTR_PER_TIP DESC"));
    q.addBindValue(iCodTipUsr);
    Executa(q);
    // Readers take a kind's first row for a screen: read last to first so that it wins.
    while (q.next())
        modelo.insert(q.value(0).toInt(), q.value(1).toInt());
    // A screen for which the kind has no row is given 0, so it counts as allowed.
    insereDireitos(iCodUsr, [&](int tela) { return modelo.value(tela, 0); });
}

void TUsuarios::DefinePermissoesPorTipo(int iCodUsr, int iCodTipUsr)
{
    TUnitOfWork uow(m_p.DBAUTO());
    CopiaPermissoesDoTipo(iCodUsr, iCodTipUsr);
    uow.Confirma();
    m_p.Mensagens().Informacao(QStringLiteral("Permissões definidas por tipo de usuário com sucesso!"), kInformacao);
}

// Returns true only when the user was deleted. A No at the question and the administrator rule
// both return false with nothing changed.
bool TUsuarios::Apaga(const TLinhaUsuario& u)
{
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(QStringLiteral("Deseja apagar o usuário: ") + u.sNome + QStringLiteral("\rLogin: ") + u.sLogin, kAviso))
        return false;
    // The last administrator goes only with the last user: the rule that one user is of the
    // administrator kind holds for deletions too.
    const int outros = valor(m_p, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_USR WHERE CM_COD_USR > 0 AND CM_COD_USR <> ?"),
                             {u.iCodUsr}).toInt();
    const int outrosAdm = valor(m_p, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_USR WHERE CM_COD_USR > 0 AND CM_COD_USR <> ? "
                                                    "AND CM_COD_TIP_USR = ?"),
                                {u.iCodUsr, kTipoAdministrador}).toInt();
    // The kind is read from the table again because the line passed in comes from a list that may
    // be out of date.
    const int tipo = valor(m_p, QStringLiteral("SELECT CM_COD_TIP_USR FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {u.iCodUsr}).toInt();
    // With one administrator and two other users, outros is 2 and outrosAdm is 0, so the deletion
    // is refused. If the administrator is the only user, outros is 0 and he may go.
    if (tipo == kTipoAdministrador && outros > 0 && outrosAdm == 0) {
        msg.Aviso(kSemAdministrador, kAviso);
        return false;
    }
    // Cash registers, rights and user change in one unit, so a failure cannot free the registers
    // of a user who still exists or strip one of his rights.
    TUnitOfWork uow(m_p.DBAUTO());
    // Cash registers kept for this user may be opened by anyone again.
    if (m_p.TemCampo(QStringLiteral("CM_URS_PODE_ABRIR"), QStringLiteral("TAB_CAD_CXA")))
        executa(m_p, QStringLiteral("UPDATE TAB_CAD_CXA SET CM_URS_PODE_ABRIR = -1 WHERE CM_URS_PODE_ABRIR = ?"), {u.iCodUsr});
    executa(m_p, QStringLiteral("DELETE FROM TAB_CAD_PER WHERE CM_COD_USR = ?"), {u.iCodUsr});
    executa(m_p, QStringLiteral("DELETE FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {u.iCodUsr});
    uow.Confirma();
    msg.Informacao(QStringLiteral("Usuário foi apagado com sucesso!"), kInformacao);
    return true;
}

// ---- user kinds ----------------------------------------------------------------------------

QList<TTipoUsuario> TTiposUsuario::Lista()
{
    // The order matters beyond display: PreparaAdministrador looks at the first row of this list.
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_COD_TIP_USR, CM_DES_TIP FROM TAB_TIP_USR ORDER BY CM_DES_TIP, CM_COD_TIP_USR"));
    QList<TTipoUsuario> r;
    while (q.next())
        r << TTipoUsuario{q.value(0).toInt(), texto(q.value(1))};
    return r;
}

// Fills the administrator kind's template when it has no rows at all, and leaves an existing one
// as it is. It acts only if that kind comes first in the list sorted by description.
void TTiposUsuario::PreparaAdministrador()
{
    const QList<TTipoUsuario> tipos = Lista();
    if (tipos.isEmpty() || tipos.first().iCodTipUsr != kTipoAdministrador)
        return;
    if (valor(m_p, QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_PER_TIP WHERE CM_COD_TIP_USR = ?"), {kTipoAdministrador}).toInt() == 0)
        DefinePermissoes(kTipoAdministrador);
}

// Returns the new code, or -1 when nothing was created. A blank answer ends without a notice, a
// repeated description with one. The text is trimmed and uppercased before the search, so "caixa "
// is compared and stored as "CAIXA".
int TTiposUsuario::Novo(const QString& sResposta)
{
    const QString desc = sResposta.trimmed().toUpper();
    if (desc.isEmpty())
        return -1;
    if (!valor(m_p, QStringLiteral("SELECT FIRST 1 1 FROM TAB_TIP_USR WHERE CM_DES_TIP = ?"), {desc}).isNull()) {
        m_p.Mensagens().Aviso(QStringLiteral("Esse TIPO já está cadastrado. O sistema não permite tipos repetidos. O tipo não foi cadastrado."),
                              kAviso);
        return -1;
    }
    int codigo = -1;
    {
        TUnitOfWork uow(m_p.DBAUTO());
        QString erro;
        codigo = m_p.InsereIncrementa(QStringLiteral("TAB_TIP_USR"), QStringLiteral("CM_COD_TIP_USR"),
                                      QStringLiteral("INSERT INTO TAB_TIP_USR (CM_COD_TIP_USR, CM_DES_TIP) VALUES (:CHAVE, :DES)"),
                                      {{QStringLiteral("DES"), desc}}, &erro);
        if (codigo < 1)
            throw TErroBanco(erro);
        // Runs inside the open unit, so that a kind and its right rows are created together.
        // DefinePermissoes opens another unit on the same connection meanwhile.
        DefinePermissoes(codigo);
        uow.Confirma();
    }
    return codigo;
}

// The search leaves out the kind's own row, so saving a description unchanged is not taken for a
// repetition.
bool TTiposUsuario::Renomeia(int iCodTipUsr, const QString& sDescricao)
{
    const QString desc = sDescricao.trimmed().toUpper();
    if (desc.isEmpty())
        return false;
    // Users keep a copy of their kind's description and the record finds the kind by it, so it
    // stays unique.
    if (!valor(m_p, QStringLiteral("SELECT FIRST 1 1 FROM TAB_TIP_USR WHERE CM_DES_TIP = ? AND CM_COD_TIP_USR <> ?"),
               {desc, iCodTipUsr})
             .isNull()) {
        m_p.Mensagens().Aviso(QStringLiteral("Esse TIPO já está cadastrado. O sistema não permite tipos repetidos."), kAviso);
        return false;
    }
    // Both tables have to change together. confere finds a kind by its description, so users left
    // with the old text could not be saved again until a kind was picked anew.
    TUnitOfWork uow(m_p.DBAUTO());
    executa(m_p, QStringLiteral("UPDATE TAB_TIP_USR SET CM_DES_TIP = ? WHERE CM_COD_TIP_USR = ?"), {desc, iCodTipUsr});
    executa(m_p, QStringLiteral("UPDATE TAB_CAD_USR SET CM_TIP_USR = ? WHERE CM_COD_TIP_USR = ?"), {desc, iCodTipUsr});
    uow.Confirma();
    return true;
}

// The refusals come before the question, so the user is asked only about a kind that can go. The
// administrator kind is recognised by its description, not its code.
bool TTiposUsuario::Exclui(const TTipoUsuario& t)
{
    IMensagens& msg = m_p.Mensagens();
    if (t.sDescricao == kDescAdministrador) {
        msg.Aviso(QStringLiteral("Esse tipo de usuário não pode ser excluído."), kAviso);
        return false;
    }
    if (t.iCodTipUsr < 0) {
        msg.Aviso(QStringLiteral("Nenhum tipo de usuário selecionado para ser apagado."), kAviso);
        return false;
    }
    // A kind still given to a user has to stay, or that user would carry the code of a kind that
    // no longer exists.
    if (!valor(m_p, QStringLiteral("SELECT FIRST 1 1 FROM TAB_CAD_USR WHERE CM_COD_TIP_USR = ?"), {t.iCodTipUsr}).isNull()) {
        msg.Aviso(QStringLiteral("Esse TIPO está sendo utilizado portanto não pode ser apagado."), kAviso);
        return false;
    }
    if (!msg.Pergunta(QStringLiteral("Deseja apagar o TIPO DE USUÁRIO: ") + t.sDescricao + QLatin1Char('.'), kPergunta))
        return false;
    TUnitOfWork uow(m_p.DBAUTO());
    executa(m_p, QStringLiteral("DELETE FROM TAB_CTR_PER_TIP WHERE CM_COD_TIP_USR = ?"), {t.iCodTipUsr});
    executa(m_p, QStringLiteral("DELETE FROM TAB_TIP_USR WHERE CM_COD_TIP_USR = ?"), {t.iCodTipUsr});
    uow.Confirma();
    return true;
}

// Sorted by screen code and then by key, unlike the list for users, which goes by description.
// When a screen has more than one row, the first shown is the one that CopiaPermissoesDoTipo lets
// win.
QList<TDireito> TTiposUsuario::Direitos(int iCodTipUsr, const QString& sAba)
{
    return direitos(QStringLiteral("SELECT P.CM_COD_CTR_PER_TIP, P.CM_COD_TEL, T.CM_DES_TEL, P.CM_TEM_PER FROM TAB_CTR_PER_TIP P "
                                   "JOIN TAB_CAD_TEL T ON T.CM_COD_TEL = P.CM_COD_TEL "
                                   "WHERE P.CM_COD_TIP_USR = ? AND T.CM_ABA = ? ORDER BY P.CM_COD_TEL, P.CM_COD_CTR_PER_TIP"),
                    iCodTipUsr, sAba);
}

// The description comes from the kind itself, while the version for users reads the copy in the
// user row. Kinds also ask about the parts setting for one screen more, AltQtdeGradePecas.
bool TTiposUsuario::MarcaDireito(int iChave, bool bAutorizado)
{
    return marca(QStringLiteral("SELECT P.CM_COD_TEL, P.CM_TEM_PER, K.CM_DES_TIP FROM TAB_CTR_PER_TIP P "
                                "LEFT JOIN TAB_TIP_USR K ON K.CM_COD_TIP_USR = P.CM_COD_TIP_USR WHERE P.CM_COD_CTR_PER_TIP = ?"),
                 QStringLiteral("UPDATE TAB_CTR_PER_TIP SET CM_TEM_PER = ? WHERE CM_COD_CTR_PER_TIP = ?"), iChave, bAutorizado,
                 {TelasAcesso::AltValorGradePecas, TelasAcesso::AltQtdeGradePecas});
}

// Rewrites the template with each screen allowed, PedirSenha included, which differs from the
// default for a single user. Users who already have this kind keep their own rows until the
// template is copied to them again.
void TTiposUsuario::DefinePermissoes(int iCodTipUsr)
{
    {
        // The inner block ends this unit before the notice is shown, so it does not stay open
        // while the user reads.
        TUnitOfWork uow(m_p.DBAUTO());
        executa(m_p, QStringLiteral("DELETE FROM TAB_CTR_PER_TIP WHERE CM_COD_TIP_USR = ?"), {iCodTipUsr});
        QSqlQuery telas(m_p.DBAUTO());
        Executa(telas, QStringLiteral("SELECT CM_COD_TEL, CM_ABA FROM TAB_CAD_TEL ORDER BY CM_COD_TEL"));
        const QString sql = QStringLiteral("INSERT INTO TAB_CTR_PER_TIP (CM_COD_CTR_PER_TIP, CM_COD_TIP_USR, CM_COD_TEL, CM_TEM_PER, CM_ABA) "
                                           "VALUES (:CHAVE, :TIP, :TEL, 0, :ABA)");
        while (telas.next())
            insere(m_p, QStringLiteral("TAB_CTR_PER_TIP"), QStringLiteral("CM_COD_CTR_PER_TIP"), sql,
                   {{QStringLiteral("TIP"), iCodTipUsr}, {QStringLiteral("TEL"), telas.value(0)}, {QStringLiteral("ABA"), telas.value(1)}});
        uow.Confirma();
    }
    m_p.Mensagens().Informacao(QStringLiteral("Permissões definidas com sucesso!"), kInformacao);
}

// ---- the user record -----------------------------------------------------------------------

TNovoUsr::TNovoUsr(TDMPrincipal& principal) : m_p(principal)
{
    // The test message goes out through the program's sender, to and from the account's address.
    TestaConfigEmail = [this](const TContaEmail& conta, const QString& sAssunto, QString& sRetornoSMTP) {
        // The function keeps a pointer to this object and must not be called once the object is
        // gone. It sits in a member that can be given another function, which testaConta then
        // uses.
        TEmail& email = TEmail::De(m_p);
        QStringList log;
        if (email.TestaConfigEmail(conta.sMail, sAssunto, QString(), conta.sMail, conta.sSenha, conta.sUsuario, conta.sSmtp,
                                   conta.sPorta.trimmed().toInt(), conta.bReqAut, log))
            return true;
        // Passed out by reference because testaConta shows this text when the result is false.
        sRetornoSMTP = email.sRetornoSMTP; // the sender's failure text, with its advice
        return false;
    };
}

QString TNovoUsr::RetornoSMTP(const QString& sRetornoServidor)
{
    return QStringLiteral("Não foi possível testar a configuração de e-mail.\r  1 - Verifique o e-mail do destinatário\r"
                          "  2 - Verifique suas configurações de e-mail\r  3 - Verifique seu anti-virus e firewall\r"
                          "Feito isso, tente enviar novamente.\r\rRetorno do servidor:")
        + sRetornoServidor;
}

// Insert mode is set first and taken back only once a row has been read. A code of zero or less,
// or one that is not found, therefore gives a blank record that is ready for a new user.
TRegistroUsuario TNovoUsr::Abre(int iCodUsr)
{
    TRegistroUsuario r;
    bInsert = true;
    if (iCodUsr <= 0)
        return r;
    QSqlQuery q = prepara(m_p, QStringLiteral("SELECT CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_TIP_USR, CM_COD_TIP_USR, CM_MAIL_PDR, "
                                              "CM_MAIL, CM_USR_MAIL, CM_SMTP, CM_POR_TA, CM_REQ_AUT, CM_PASS_WRD, CM_ULT_TST, "
                                              "CM_DESC_OS, CM_DESC_VND FROM TAB_CAD_USR WHERE CM_COD_USR = ?"));
    q.addBindValue(iCodUsr);
    Executa(q);
    if (!q.next())
        return r;
    bInsert = false;
    r.iCodUsr = q.value(0).toInt();
    r.sNome = texto(q.value(1));
    r.sLogin = texto(q.value(2));
    r.sTipo = texto(q.value(3));
    r.iCodTipUsr = q.value(4).isNull() ? -1 : q.value(4).toInt();
    r.bMailPadrao = texto(q.value(5)) == QLatin1String("S");
    r.sMail = texto(q.value(6));
    r.sUsrMail = texto(q.value(7));
    r.sSmtp = texto(q.value(8));
    r.sPorta = texto(q.value(9));
    r.bReqAut = texto(q.value(10)) == QLatin1String("S");
    // Only the fact that a mail password is stored leaves this method, not the password. The login
    // password is not even selected.
    r.bSenhaMailGuardada = !texto(q.value(11)).isEmpty();
    r.dUltTst = q.value(12).toDate();
    r.dDescOS = q.value(13).toDouble();
    r.dDescVnd = q.value(14).toDouble();
    return r;
}

// The record holds a kind by its description; confere turns the chosen text back into a code.
QStringList TNovoUsr::Tipos()
{
    QStringList r;
    for (const TTipoUsuario& t : TTiposUsuario(m_p).Lista())
        r << t.sDescricao;
    return r;
}

// Changes the record in place, so that Salva writes exactly what was checked. The first failure
// stops the checks, shows its notice and names in campo the field to return to.
bool TNovoUsr::confere(TRegistroUsuario& r, TCampo& campo)
{
    IMensagens& msg = m_p.Mensagens();
    auto recusa = [&](const QString& aviso, TCampo c) {
        msg.Aviso(aviso, kAviso);
        campo = c;
        return false;
    };
    r.sNome = r.sNome.trimmed().toUpper();
    r.sLogin = r.sLogin.trimmed().toUpper();
    // Passwords are uppercased but not trimmed, so "Abc1" is hashed as "ABC1" and blanks at either
    // end count.
    r.sSenha = r.sSenha.toUpper();
    r.sConfirma = r.sConfirma.toUpper();
    const bool novo = r.iCodUsr <= 0;
    // An existing user's password changes only when one is typed.
    const bool trocaSenha = novo || !r.sSenha.isEmpty() || !r.sConfirma.isEmpty();
    if (r.sNome.isEmpty())
        return recusa(QStringLiteral("O NOME DO USUÁRIO deve ser informado."), TCampo::Nome);
    if (r.sLogin.isEmpty())
        return recusa(QStringLiteral("O LOGIN deve ser informado."), TCampo::Login);
    // For an existing user, both password fields blank means keep the present one. Filling only
    // the confirmation counts as a change and is stopped here, because the password itself is
    // blank.
    if (trocaSenha && r.sSenha.trimmed().isEmpty())
        return recusa(QStringLiteral("A SENHA deve ser informada."), TCampo::Senha);
    if (r.sTipo.trimmed().isEmpty())
        return recusa(QStringLiteral("O TIPO deve ser selecionado."), TCampo::Tipo);
    if (trocaSenha && r.sConfirma.trimmed().isEmpty())
        return recusa(QStringLiteral("A CONFIRMAÇÃO DA SENHA deve ser informada."), TCampo::Confirma);
    if (trocaSenha && r.sConfirma != r.sSenha) {
        // Both fields are emptied, so the user types the pair again instead of correcting one he
        // cannot see.
        r.sSenha.clear();
        r.sConfirma.clear();
        return recusa(QStringLiteral("A SENHA e CONFIRMAÇÃO não conferem. Redigite a senha."), TCampo::Senha);
    }
    QSqlQuery k = prepara(m_p, QStringLiteral("SELECT FIRST 1 CM_COD_TIP_USR, CM_DES_TIP FROM TAB_TIP_USR WHERE CM_DES_TIP = ? "
                                              "ORDER BY CM_COD_TIP_USR"));
    k.addBindValue(r.sTipo.trimmed());
    Executa(k);
    if (!k.next()) {
        r.sTipo.clear();
        return recusa(QStringLiteral("Selecione um tipo de usuário cadastrado."), TCampo::Tipo);
    }
    // Code and text both come from the kind's row, replacing whatever code the record arrived
    // with, so the two agree when stored.
    r.iCodTipUsr = k.value(0).toInt();
    r.sTipo = texto(k.value(1));
    // While no administrator exists, a record of another kind cannot be saved; the first user
    // therefore has to be one.
    if (r.iCodTipUsr != kTipoAdministrador
        && valor(m_p, QStringLiteral("SELECT FIRST 1 1 FROM TAB_CAD_USR WHERE CM_COD_USR > 0 AND CM_COD_TIP_USR = ?"),
                 {kTipoAdministrador})
               .isNull())
        return recusa(kSemAdministrador, TCampo::Tipo);
    // An existing user's own row is left out, or he could not be saved without changing his login.
    const bool loginUsado = novo ? !valor(m_p, QStringLiteral("SELECT FIRST 1 1 FROM TAB_CAD_USR WHERE CM_LOG_USR = ?"), {r.sLogin}).isNull()
                                 : !valor(m_p, QStringLiteral("SELECT FIRST 1 1 FROM TAB_CAD_USR WHERE CM_LOG_USR = ? AND CM_COD_USR <> ?"),
                                          {r.sLogin, r.iCodUsr})
                                        .isNull();
    if (loginUsado)
        return recusa(QStringLiteral("Esse LOGIN já foi utilizado. O sistema não permite LOGINS repetidos."), TCampo::Login);
    // Stops the last administrator from being changed to another kind. If user 3 is the only one,
    // the earlier test still finds him in the table and passes; this one leaves him out, finds
    // nobody and refuses.
    if (!novo && r.iCodTipUsr != kTipoAdministrador
        && valor(m_p, QStringLiteral("SELECT FIRST 1 1 FROM TAB_CAD_USR WHERE CM_COD_USR > 0 AND CM_COD_USR <> ? AND CM_COD_TIP_USR = ?"),
                 {r.iCodUsr, kTipoAdministrador})
               .isNull())
        return recusa(kSemAdministrador, TCampo::Tipo);
    return true;
}

// False means the user was given a notice and the record was not saved; errors of the engine are
// thrown as TErroBanco. On success r carries the code, the login and mail passwords are cleared
// from it, and the object is in edit mode.
bool TNovoUsr::Salva(TRegistroUsuario& r, TCampo& campo)
{
    campo = TCampo::Nenhum;
    if (!confere(r, campo))
        return false;
    const bool novo = r.iCodUsr <= 0;
    // Keys here are the placeholder names without the colon. A missing test date is bound as a
    // null of date type, so that the column is emptied.
    QVariantMap v{
        {QStringLiteral("NOM"), r.sNome},
        {QStringLiteral("LOG"), r.sLogin},
        {QStringLiteral("TIP"), r.sTipo},
        {QStringLiteral("CTIP"), r.iCodTipUsr},
        {QStringLiteral("MPDR"), r.bMailPadrao ? QStringLiteral("S") : QStringLiteral("N")},
        {QStringLiteral("MAIL"), r.sMail.trimmed()},
        {QStringLiteral("UMAIL"), r.sUsrMail.trimmed()},
        {QStringLiteral("SMTP"), r.sSmtp.trimmed()},
        {QStringLiteral("PORTA"), r.sPorta.trimmed()},
        {QStringLiteral("AUT"), r.bReqAut ? QStringLiteral("S") : QStringLiteral("N")},
        {QStringLiteral("TST"), r.dUltTst.isValid() ? QVariant(r.dUltTst) : QVariant(QMetaType(QMetaType::QDate))},
    };
    TUnitOfWork uow(m_p.DBAUTO());
    if (novo) {
        // The login password only ever has to be compared, so a hash is enough. The mail password
        // is encrypted in a form that can be reversed, because Testa must hand it to the mail
        // server.
        v.insert(QStringLiteral("SEN"), Senhas::Hash(r.sSenha));
        v.insert(QStringLiteral("PASS"), Instalacao::Cifra(r.sSenhaMail));
        // The discount limits are written only for a new user. The UPDATE for an existing one does
        // not name them; they change through GravaDescontoOS and GravaDescontoVnd.
        v.insert(QStringLiteral("DOS"), r.dDescOS);
        v.insert(QStringLiteral("DVND"), r.dDescVnd);
        QString erro;
        const int codigo = m_p.InsereIncrementa(
            QStringLiteral("TAB_CAD_USR"), QStringLiteral("CM_COD_USR"),
            QStringLiteral("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR, CM_TIP_USR, CM_COD_TIP_USR, "
                           "CM_MAIL_PDR, CM_MAIL, CM_USR_MAIL, CM_SMTP, CM_POR_TA, CM_REQ_AUT, CM_PASS_WRD, CM_ULT_TST, CM_DESC_OS, "
                           "CM_DESC_VND) VALUES (:CHAVE, :NOM, :LOG, :SEN, :TIP, :CTIP, :MPDR, :MAIL, :UMAIL, :SMTP, :PORTA, :AUT, "
                           ":PASS, :TST, :DOS, :DVND)"),
            v, &erro);
        // The two outcomes are told apart by the text of the message, so the text compared here
        // must stay identical to what InsereIncrementa reports when it gets no key.
        if (codigo < 1) {
            // No key could be had; any other refusal of the engine is its own message.
            if (!erro.isEmpty() && erro != QStringLiteral("Não foi possível salvar o registro. Tente novamente."))
                throw TErroBanco(erro);
            m_p.Mensagens().Aviso(QStringLiteral("Não foi possivel cadastrar um novo usuário. Tente novamente."), kAviso);
            return false;
        }
        r.iCodUsr = codigo;
        iCodNovoUser = codigo;
        // A user is never without right rows: his kind's template, at once.
        TUsuarios(m_p).CopiaPermissoesDoTipo(codigo, r.iCodTipUsr);
    } else {
        QString sql = QStringLiteral("UPDATE TAB_CAD_USR SET CM_NOM_USR = :NOM, CM_LOG_USR = :LOG, CM_TIP_USR = :TIP, "
                                     "CM_COD_TIP_USR = :CTIP, CM_MAIL_PDR = :MPDR, CM_MAIL = :MAIL, CM_USR_MAIL = :UMAIL, "
                                     "CM_SMTP = :SMTP, CM_POR_TA = :PORTA, CM_REQ_AUT = :AUT, CM_ULT_TST = :TST");
        // A password goes into the statement only when one was typed; a blank field leaves the
        // stored value alone. The same holds for the mail password below.
        if (!r.sSenha.isEmpty()) {
            sql += QStringLiteral(", CM_SEN_USR = :SEN");
            v.insert(QStringLiteral("SEN"), Senhas::Hash(r.sSenha));
        }
        if (!r.sSenhaMail.isEmpty()) {
            sql += QStringLiteral(", CM_PASS_WRD = :PASS");
            v.insert(QStringLiteral("PASS"), Instalacao::Cifra(r.sSenhaMail));
        }
        sql += QStringLiteral(" WHERE CM_COD_USR = :USR");
        v.insert(QStringLiteral("USR"), r.iCodUsr);
        QSqlQuery q = prepara(m_p, sql);
        // Binds each entry of the map, so the map and the statement must name the same
        // placeholders. That is why SEN and PASS enter both in the same step.
        for (auto it = v.cbegin(); it != v.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        Executa(q);
    }
    uow.Confirma();
    // What was typed is kept no longer than needed.
    r.sSenha.clear();
    r.sConfirma.clear();
    // The flag has to be set before the text is cleared, since a typed password is the sign that
    // one is now stored.
    if (!r.sSenhaMail.isEmpty())
        r.bSenhaMailGuardada = true;
    r.sSenhaMail.clear();
    bInsert = false;
    iCodNovoUser = r.iCodUsr;
    iCodTipUsr = r.iCodTipUsr;
    return true;
}

bool TNovoUsr::UnicoUsuario()
{
    return valor(m_p, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_USR WHERE CM_COD_USR > 0")).toInt() == 1;
}

// Reports the outcome but does not record it: the date of the last good test belongs to a
// different table for each caller, so the callers write it.
bool TNovoUsr::testaConta(const TContaEmail& conta)
{
    QString retorno;
    if (TestaConfigEmail && TestaConfigEmail(conta, QStringLiteral("TESTE DE E-MAIL"), retorno)) {
        m_p.Mensagens().Informacao(QStringLiteral("Teste do e-mail padrão realizado com sucesso!"), kInformacao);
        return true;
    }
    m_p.Mensagens().Aviso(retorno, kAviso);
    return false;
}

// True means there is no field to correct, not that the message was sent: a declined question and
// a failed test also return true. False comes with campo naming the field, except where Salva
// failed without choosing one.
bool TNovoUsr::Testa(TRegistroUsuario& r, TCampo& campo)
{
    IMensagens& msg = m_p.Mensagens();
    campo = TCampo::Nenhum;
    bPedeEmailPadrao = false;
    if (r.bMailPadrao) {
        if (!msg.Pergunta(QStringLiteral("Esse usuário está configurado para utilizar o e-mail padrão. Deseja testar o e-mail padrão?"),
                          kPergunta))
            return true;
        // The table may be absent, and selecting from it would then fail. The condition below
        // tests tem first, so a query that was not run is not read.
        const bool tem = m_p.TemTabela(QStringLiteral("TAB_MAIL_PDR"));
        QSqlQuery q(m_p.DBAUTO());
        if (tem)
            Executa(q, QStringLiteral("SELECT FIRST 1 CM_COD_PDR, CM_MAIL, CM_SMTP, CM_POR_TA, CM_USR_MAIL, CM_PASS_WRD, CM_REQ_AUT "
                                      "FROM TAB_MAIL_PDR"));
        if (!tem || !q.next()) {
            // Tells the caller that the user wants to register a default account; nothing is
            // opened here.
            bPedeEmailPadrao =
                msg.Pergunta(QStringLiteral("Nenhum e-mail padrão cadastrado. Deseja cadastrar um e-mail padrão agora?"), kPergunta);
            return true;
        }
        // The account is filled as address, user, server, port, password and authentication, while
        // the query returns server and port before the user. Hence the order 1, 4, 2, 3, 5, 6; a
        // change to the column list must follow here.
        const TContaEmail conta{texto(q.value(1)), texto(q.value(4)), texto(q.value(2)), texto(q.value(3)),
                                Instalacao::Decifra(texto(q.value(5))), texto(q.value(6)) == QLatin1String("S")};
        if (testaConta(conta)) {
            executa(m_p, QStringLiteral("UPDATE TAB_MAIL_PDR SET CM_ULT_TST = ? WHERE CM_COD_PDR = ?"), {QDate::currentDate(), q.value(0)});
        }
        return true;
    }

    // Counterpart of recusa in confere, with a title that can be chosen by the caller.
    auto para = [&](const QString& aviso, TCampo c, const QString& titulo = kPergunta) {
        msg.Aviso(aviso, titulo);
        campo = c;
        return false;
    };
    if (r.sMail.trimmed().isEmpty())
        return para(QStringLiteral("O e-mail deve ser informado."), TCampo::Mail);
    if (r.sUsrMail.trimmed().isEmpty())
        return para(QStringLiteral("O usuário deve ser informado."), TCampo::UsrMail);
    if (r.sSmtp.trimmed().isEmpty())
        return para(QStringLiteral("O usuário deve ser informado."), TCampo::Smtp);
    if (r.sPorta.trimmed().isEmpty())
        return para(QStringLiteral("O campo porta deve ser informado."), TCampo::Porta);
    // The flag is needed because toInt gives 0 both for "0" and for text that is not a number.
    // "587" passes; "25a" is refused.
    bool numero = false;
    r.sPorta.trimmed().toInt(&numero);
    if (!numero)
        return para(QStringLiteral("Informar apenas números para o campo porta."), TCampo::Porta, kAviso);
    // A password stored earlier is enough; one has to be typed only if none was kept.
    if (r.sSenhaMail.isEmpty() && !r.bSenhaMailGuardada)
        return para(QStringLiteral("A senha do e-mail deve ser informada."), TCampo::SenhaMail);
    // The record is saved before the test, so the changes stay even if the message cannot be sent.
    // If saving is refused, campo already names the field.
    if (!Salva(r, campo))
        return false;

    // The stored password, read back only to hand to the mail server.
    const QString senha = Instalacao::Decifra(
        valor(m_p, QStringLiteral("SELECT CM_PASS_WRD FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {r.iCodUsr}).toString());
    // Salva has emptied sSenhaMail, so the password has to come from the table, whether it was
    // typed just now or long ago.
    const TContaEmail conta{r.sMail.trimmed(), r.sUsrMail.trimmed(), r.sSmtp.trimmed(), r.sPorta.trimmed(), senha, r.bReqAut};
    if (testaConta(conta)) {
        // The date moves only after a successful test, so the stored one remains that of the last
        // message that went out.
        r.dUltTst = QDate::currentDate();
        executa(m_p, QStringLiteral("UPDATE TAB_CAD_USR SET CM_ULT_TST = ? WHERE CM_COD_USR = ?"), {r.dUltTst, r.iCodUsr});
    }
    // Loaded again so that the caller sees what the table holds, including the code given to a new
    // user.
    r = Abre(r.iCodUsr);
    return true;
}
