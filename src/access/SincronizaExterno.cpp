/*
 * Copies sales from another installation's Firebird file into the local database. Sincroniza works
 * on its own copy of the chosen file, identifies the source, compares product codes and has a
 * safety copy made. It then walks the external sales in key order inside one TUnitOfWork, writing
 * missing customers, the sale, its items and a TAB_VND_EXTERNA row that makes a later run skip
 * that sale. PreparaModoServidor is a separate step that Sincroniza does not call, so the caller
 * has to run it first and respect its answer.
 */
#include "access/SincronizaExterno.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/DriverFirebird.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "products/MotorManut.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QUuid>

namespace {

// The columns the copy carries over, in the order they were always copied; only those both
// databases have are written.
const char* const kColunasCliente[] = {
    "CM_RAZ_SOC", "CM_FAN_TAS", "CM_DAT_CAD",  "CM_END_CLI", "CM_CEP_CLI", "CM_BAI_CLI", "CM_CID_CLI", "CM_COM_PLE", "CM_UF_CLI",
    "CM_COD_REG", "CM_TEL1_CLI", "CM_TEL2_CLI", "CM_TC1_CLI", "CM_TC2_CLI", "CM_RAD_CLI", "CM_FAX_CLI", "CM_RML_CLI", "CM_MAIL_CLI",
    "CM_MAIL2_CLI", "CM_SIT_CLI", "CM_CT1_CLI", "CM_CT2_CLI", "CM_RML_CT1", "CM_RML_CT2", "CM_LIM_CMP", "CM_LIM_CSG", "CM_DIA_FCH",
    "CM_TOL_ERA", "CM_OBS",     "CM_ATI_VO",   "CM_STA_TUS", "CM_LOC_GIA", "CM_PES_SOA", "CM_CNPJ_CLI", "CM_IE_CLI", "CM_CCM_CLI",
    "CM_DAT_NAS", "CM_COD_GRP", "CM_TCM_CLI",  "CM_CRE_DIT", "CM_SAL_DO",
};
// CM_NUM_ORC is absent because each copied sale gets a fresh one. CM_CPF_CLI and CM_COD_USR_CLI
// are absent because which of them is written depends on the customer.
const char* const kColunasVenda[] = {"CM_COD_CLI", "CM_NOM_CLI", "CM_COD_FUN", "CM_VAL_TOT", "CM_VAL_DES", "CM_VAL_ACR", "CM_PRC_ACR",
                                     "CM_PRC_DES", "CM_OBS_VND", "CM_STA_TUS", "CM_DAT_VND", "CM_NUM_VND", "CM_EST_ORN"};
// The sale key is not listed here: the item loop adds CM_COD_VND itself with the new local sale's
// key.
const char* const kColunasItem[] = {"CM_QTD_ITE", "CM_COD_ITE", "CM_DES_ITE", "CM_VAL_UNI", "CM_VAL_TOT", "CM_DAT_SAI",
                                    "CM_COD_EST", "CM_UNI_ADE", "CM_OBS", "CM_TIP", "CM_VAL_ALQ", "CM_VAL_DES",
                                    "CM_DEL_ITE", "CM_NUM_ITE", "CM_QTD_CAN", "CM_QTD_STR"};

QSet<QString> colunasDe(const QSqlDatabase& db, const char* sTabela)
{
    QSet<QString> r;
    // Firebird pads the names in its system tables with blanks; without TRIM the lookups by plain
    // name in comuns would miss. A table that does not exist gives an empty set.
    QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ?"),
                                {QString::fromLatin1(sTabela)});
    while (q.next())
        r.insert(q.value(0).toString());
    return r;
}

// The columns of the list that both databases have.
template <std::size_t N>
QStringList comuns(const QSqlDatabase& local, const QSqlDatabase& ext, const char* sTabela, const char* const (&lista)[N])
{
    // The result follows the order of the list, not of the sets, which have none. If the list is
    // A, B, C, the local table has A and C and the external one B and C, only C is returned.
    const QSet<QString> a = colunasDe(local, sTabela), b = colunasDe(ext, sTabela);
    QStringList r;
    for (const char* c : lista)
        if (a.contains(QString::fromLatin1(c)) && b.contains(QString::fromLatin1(c)))
            r << QString::fromLatin1(c);
    return r;
}

// Inserts one row: the key column first, then the columns given with their values.
void insere(const QSqlDatabase& db, const QString& sTabela, const QString& sChave, int chave, const QStringList& colunas,
            const QVariantList& valores)
{
    // One marker more than there are columns, for the key: three columns give four markers. The
    // names go into the SQL text and only the values are bound, so names must come from the fixed
    // lists above. There must be at least one column, and colunas and valores must match in length
    // and order.
    QStringList marcas(colunas.size() + 1, QStringLiteral("?"));
    QVariantList v{chave};
    v << valores;
    ExecutaComando(db,
                   QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)").arg(sTabela, sChave, colunas.join(u", "), marcas.join(u", ")),
                   v);
}

// A key below 1 becomes an exception, so a caller in the middle of a sale drops the whole unit of
// work instead of inserting with a useless key.
int chaveNova(TDMPrincipal& p, const char* sTabela, const char* sCampo)
{
    const int k = p.Incrementa(QString::fromLatin1(sTabela), QString::fromLatin1(sCampo));
    if (k < 1)
        throw TErroBanco(s("Não foi possível salvar o registro. Tente novamente."));
    return k;
}

// The external connection, closed and removed when it goes.
class TConexaoExterna {
public:
    // The UUID keeps the connection name unique. Qt replaces an existing connection when the same
    // name is added again, which would pull it from under whoever still uses it.
    explicit TConexaoExterna(const QString& sArquivo) : m_nome(s("externo-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(fb::NomeDriver(), m_nome);
        db.setDatabaseName(sArquivo);
        db.setUserName(s("SYSDBA"));
        db.setPassword(Instalacao::SenhaBD());
        db.setConnectOptions(s("ISC_DPB_LC_CTYPE=UTF8"));
        // A failed open is remembered rather than thrown, so Aberta has to be asked before Db is
        // used.
        m_bAberta = db.open();
    }
    ~TConexaoExterna()
    {
        {
            // The handle lives in an inner block because removeDatabase must run when no
            // QSqlDatabase object refers to the connection any more. The false argument keeps the
            // lookup from opening a connection that is closed.
            QSqlDatabase db = QSqlDatabase::database(m_nome, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_nome);
    }
    bool Aberta() const { return m_bAberta; }
    // Handles and queries obtained here must be gone before this object is. Sincroniza gets that
    // by declaring the connection first, since locals are destroyed in reverse order.
    QSqlDatabase Db() const { return QSqlDatabase::database(m_nome, false); }

private:
    QString m_nome;
    bool m_bAberta = false;
};

} // namespace

// Hands out a reference to one slot shared by the whole program: assigning to the result installs
// the function, and calling the result runs it. CopiaSeguranca works the same way.
std::function<bool(TDMPrincipal&)>& TSincronizaExterno::MudaParaServidor()
{
    static std::function<bool(TDMPrincipal&)> muda;
    return muda;
}

// Any one of the three signs of server use is enough to go on without a question. Otherwise the
// user's No gives Cancelada, a switch that worked gives Encerra, and a switch that failed or was
// not installed gives Continua.
TSincronizaExterno::TModoServidor TSincronizaExterno::PreparaModoServidor()
{
    // A station works on the server's database already.
    if (Instalacao::Existe(s("Firebird20.txt")) || m_p.bEstacao || TDMPrincipal::CaminhoDeRede(m_p.sCaminhoPrograma))
        return TModoServidor::Continua;
    if (!m_p.Mensagens().Pergunta(s("Para utilizar essa função é necessário que o programa esteja configurado para utilizar o "
                                    "firebird 2.0 .\rDeseja optar por essa configuração agora?"),
                                  kPergunta))
        return TModoServidor::Cancelada;
    // The slot is tested before the call because calling an empty std::function throws.
    if (MudaParaServidor() && MudaParaServidor()(m_p))
        return TModoServidor::Encerra;
    return TModoServidor::Continua;
}

// The path is fixed, so a new run replaces the copy left by the one before it.
QString TSincronizaExterno::ArquivoExterno()
{
    return Instalacao::Pasta() + s("/ZAVOR_EXT.CDB");
}

std::function<bool(TDMPrincipal&, QString&)>& TSincronizaExterno::CopiaSeguranca()
{
    static std::function<bool(TDMPrincipal&, QString&)> copia;
    return copia;
}

// The parts are joined with a separator character and hashed, so neighbouring values cannot run
// together: "1" and "23" differ from "12" and "3". Changing a column, a cast, the order or the
// separator gives every source a new identity, and sales recorded under the old one would no
// longer be recognised by it.
QString TSincronizaExterno::Identidade(const QSqlDatabase& dbExt)
{
    QStringList partes{Sql::Primeiro(dbExt, s("SELECT CAST(MON$CREATION_DATE AS VARCHAR(40)) FROM MON$DATABASE")).toString()};
    // Adds the columns of the first row found. An empty table adds nothing, while a null column
    // adds "-" so that the values after it keep their places.
    const auto primeira = [&](const QString& sql) {
        QSqlQuery q = Sql::Consulta(dbExt, sql);
        if (!q.next())
            return;
        for (int i = 0; i < q.record().count(); ++i)
            partes << (q.value(i).isNull() ? s("-") : q.value(i).toString());
    };
    primeira(s("SELECT FIRST 1 CM_COD_VND, CAST(CM_DAT_VND AS VARCHAR(40)), CM_NUM_ORC, CM_VAL_TOT, CM_COD_CLI FROM TAB_VND_BAL "
               "ORDER BY CM_COD_VND"));
    // Code 1 is the walk-in customer and tells nothing about the shop, so the search starts above
    // it.
    primeira(s("SELECT FIRST 1 CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CAST(CM_DAT_CAD AS VARCHAR(40)) FROM TAB_CAD_CLI WHERE CM_COD_CLI > 1 "
               "ORDER BY CM_COD_CLI"));
    // 40 hexadecimal digits, the width of the column that keeps it.
    return QString::fromLatin1(QCryptographicHash::hash(partes.join(QChar(0x1F)).toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Failures up to the safety copy leave the local data untouched, and later ones are covered by the
// unit of work. The counters grow while the loop runs, so they describe the result only when bOk
// is true.
TSincronizaExterno::TResultado TSincronizaExterno::Sincroniza(const QString& sArquivo, const QDate& desde)
{
    TResultado r;
    IMensagens& msg = m_p.Mensagens();
    // Closes the wait notice before the warning appears, whichever step failed, and returns a copy
    // of r with bOk still false.
    const auto falha = [&](const QString& sErro) {
        msg.FimAguarde();
        r.sErro = sErro;
        msg.Aviso(sErro, s("Aviso"));
        return r;
    };
    if (sArquivo.trimmed().isEmpty() || !QFileInfo(sArquivo).isFile())
        return falha(s("O arquivo selecionado não existe."));
    const QString copia = ArquivoExterno();
    // The next step deletes the old copy, so choosing that very file would destroy the source.
    // Canonical paths see through links and relative names. A copy that does not exist yet has an
    // empty canonical path, which cannot equal that of the selected file, already known to exist.
    if (QFileInfo(sArquivo).canonicalFilePath() == QFileInfo(copia).canonicalFilePath()
        || QFileInfo(sArquivo).canonicalFilePath() == QFileInfo(m_p.DBAUTO().databaseName()).canonicalFilePath())
        return falha(s("Selecione o arquivo do programa externo, não o deste programa."));
    QFile::remove(copia);
    msg.Aguarde(s("Copiando arquivo"));
    const bool bCopiado = Instalacao::CopiaInteiro(sArquivo, copia);
    msg.FimAguarde();
    if (!bCopiado)
        return falha(s("Não foi possível copiar o arquivo selecionado."));
    TConexaoExterna ext(copia);
    if (!ext.Aberta())
        return falha(s("Não foi possível conectar com o banco de dados selecionado."));
    const QSqlDatabase dbExt = ext.Db();
    const QSqlDatabase db = m_p.DBAUTO();
    try {
        // This comes before Identidade, which reads the first sale and the first customer and
        // needs those tables to be there.
        if (!Sql::ExisteTabela(dbExt, s("TAB_VND_BAL")) || !Sql::ExisteTabela(dbExt, s("TAB_ITE_VND"))
            || !Sql::ExisteTabela(dbExt, s("TAB_CAD_CLI")))
            return falha(s("O arquivo selecionado não é um banco de dados do programa."));
        const QString origem = Identidade(dbExt);
        // What earlier runs recorded a source by: its creation stamp alone, which another shop's
        // database may share. A copy recorded so counts only while the local sale made of it still
        // holds that external sale's date, number and total.
        const QString origemAntiga =
            Sql::Primeiro(dbExt, s("SELECT CAST(MON$CREATION_DATE AS VARCHAR(40)) FROM MON$DATABASE")).toString();

        // The product codes the sales to copy use, against this catalogue.
        const int divergentes =
            [&] {
                // One entry per product code in the sales within the date range. If code 15 is
                // "PARAFUSO" in the source and "PORCA" here, it counts as one difference, and so
                // does a code this catalogue lacks. A product missing from the source's own
                // catalogue comes as an empty description through the LEFT JOIN.
                QHash<int, QString> descricoes;
                QSqlQuery q = Sql::Consulta(dbExt,
                                            s("SELECT DISTINCT I.CM_COD_EST, P.CM_DES_PROD FROM TAB_ITE_VND I JOIN TAB_VND_BAL V "
                                              "ON V.CM_COD_VND = I.CM_COD_VND LEFT JOIN TAB_CAD_PROD P ON P.CM_COD_EST = I.CM_COD_EST "
                                              "WHERE CAST(V.CM_DAT_VND AS DATE) >= ? AND I.CM_COD_EST > 0"),
                                            {desde});
                while (q.next())
                    descricoes.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
                int n = 0;
                for (auto it = descricoes.cbegin(); it != descricoes.cend(); ++it) {
                    const QVariant local = Sql::Primeiro(db, s("SELECT CM_DES_PROD FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {it.key()});
                    if (!local.isValid() || local.toString().trimmed() != it.value())
                        ++n;
                }
                return n;
            }();
        // Asked before the safety copy and before any write, so a No costs nothing. The items keep
        // the external codes even when the user goes on.
        if (divergentes > 0
            && !msg.Pergunta(s("%1 produto(s) das vendas externas não têm o mesmo código neste cadastro de produtos.\r"
                               "Os itens serão copiados com os códigos do programa externo.\rDeseja continuar?")
                                 .arg(divergentes),
                             kPergunta))
            return falha(s("Sincronização cancelada: os cadastros de produtos são diferentes."));

        msg.Aguarde(s("Sincronizando...."));
        // The way back before anything is written.
        QString sCopiaSeg;
        // An installed CopiaSeguranca decides alone: if it fails, the repair engine's copy is not
        // tried. When the engine's copy is used, sCopiaSeg stays empty and the log entry carries
        // no path.
        const bool bCopiaSeg = CopiaSeguranca() ? CopiaSeguranca()(m_p, sCopiaSeg)
                                                : TMotorManut::CopiaSeguranca() && TMotorManut::CopiaSeguranca()(m_p);
        if (!bCopiaSeg)
            return falha(s("Não foi possivel fazer a cópia do banco de dados. Tente novamente."));
        m_p.RegistraLOG(s("Sincronização externa"), s("Backup em:") + sCopiaSeg);

        // These lists serve both the SELECT on the source and the INSERT here, so a column that
        // one of the databases lacks is left out of both statements instead of making them fail.
        const QStringList colCli = comuns(db, dbExt, "TAB_CAD_CLI", kColunasCliente);
        const QStringList colVnd = comuns(db, dbExt, "TAB_VND_BAL", kColunasVenda);
        const QStringList colIte = comuns(db, dbExt, "TAB_ITE_VND", kColunasItem);
        const bool bCpf = colunasDe(dbExt, "TAB_VND_BAL").contains(s("CM_CPF_CLI")) && colunasDe(db, "TAB_VND_BAL").contains(s("CM_CPF_CLI"));
        const bool bUsr = colunasDe(dbExt, "TAB_VND_BAL").contains(s("CM_COD_USR_CLI"))
            && colunasDe(db, "TAB_VND_BAL").contains(s("CM_COD_USR_CLI"));
        // Only the local table is asked about these two columns, because their values are
        // constants written here and not read from the source.
        const bool bPais = colunasDe(db, "TAB_CAD_CLI").contains(s("CM_COD_PAIS"));
        const bool bIsento = colunasDe(db, "TAB_CAD_CLI").contains(s("CM_ISE_NTO"));

        // Everything written from here to Confirma stands or falls together; leaving the block by
        // an exception skips Confirma.
        TUnitOfWork uow(db);
        QHash<int, int> clientes; // external customer -> local, within this run
        // The key goes first because the loop reads it by position, as value 0.
        QStringList selecao{s("CM_COD_VND")};
        selecao << colVnd;
        if (bUsr)
            selecao << s("CM_COD_USR_CLI");
        if (bCpf)
            selecao << s("CM_CPF_CLI");
        QSqlQuery vendas = Sql::Consulta(dbExt,
                                         s("SELECT %1 FROM TAB_VND_BAL WHERE CAST(CM_DAT_VND AS DATE) >= ? ORDER BY CM_COD_VND")
                                             .arg(selecao.join(u", ")),
                                         {desde});
        while (vendas.next()) {
            const QSqlRecord v = vendas.record();
            const int codExt = v.value(0).toInt();
            // The first query looks for the present identity, the second for the older stamp with
            // proof from the local sale. IS NOT DISTINCT FROM treats two nulls as equal, where a
            // plain = would not, so a sale without a number can still be recognised.
            const bool bJaCopiada =
                Sql::Primeiro(db, s("SELECT COUNT(*) FROM TAB_VND_EXTERNA WHERE CM_ORIGEM = ? AND CM_COD_VND_EXT = ?"), {origem, codExt})
                    .toInt()
                    > 0
                || Sql::Primeiro(db,
                                 s("SELECT COUNT(*) FROM TAB_VND_EXTERNA E JOIN TAB_VND_BAL L ON L.CM_COD_VND = E.CM_COD_VND "
                                   "WHERE E.CM_ORIGEM = ? AND E.CM_COD_VND_EXT = ? AND L.CM_DAT_VND IS NOT DISTINCT FROM ? "
                                   "AND L.CM_NUM_VND IS NOT DISTINCT FROM ? AND L.CM_VAL_TOT IS NOT DISTINCT FROM ?"),
                                 {origemAntiga, codExt, v.value(s("CM_DAT_VND")), v.value(s("CM_NUM_VND")), v.value(s("CM_VAL_TOT"))})
                           .toInt()
                       > 0;
            if (bJaCopiada) {
                // Skipped before the customer is looked up, so a sale copied earlier does not
                // create customers again.
                ++r.iJaCopiadas;
                continue;
            }
            const int cliExt = v.value(s("CM_COD_CLI")).toInt();
            // Code 1 stands for the walk-in customer in both databases, so it is kept as it is;
            // other codes are translated below.
            int cli = cliExt;
            if (cliExt != 1) {
                // Saves repeating the search for each sale of one customer. It also stops
                // duplicates: a customer with neither tax number nor name matches nothing, and
                // without this entry his second sale would create him again.
                if (clientes.contains(cliExt)) {
                    cli = clientes.value(cliExt);
                } else {
                    // A sale whose customer row is missing stops the whole run, since the copied
                    // sale would have no local customer to point to.
                    QSqlQuery c = Sql::Consulta(dbExt, s("SELECT %1 FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?").arg(colCli.join(u", ")), {cliExt});
                    if (!c.next())
                        throw TErroBanco(s("O cliente %1 da venda externa %2 não existe no banco de dados externo.").arg(cliExt).arg(codExt));
                    const QSqlRecord rc = c.record();
                    // The tax number is compared as text in the form the source stored it,
                    // punctuation included.
                    const QString cnpj = rc.value(s("CM_CNPJ_CLI")).toString();
                    // Stays invalid when nothing matches, and also when tax number and name are
                    // both blank; either way the customer is created below.
                    QVariant achado;
                    // By tax number; a customer without one by his name.
                    if (!cnpj.trimmed().isEmpty())
                        achado = Sql::Primeiro(db, s("SELECT FIRST 1 CM_COD_CLI FROM TAB_CAD_CLI WHERE CM_CNPJ_CLI = ? ORDER BY CM_COD_CLI"),
                                               {cnpj});
                    else if (!rc.value(s("CM_RAZ_SOC")).toString().trimmed().isEmpty())
                        achado = Sql::Primeiro(db, s("SELECT FIRST 1 CM_COD_CLI FROM TAB_CAD_CLI WHERE TRIM(CM_RAZ_SOC) = ? "
                                                     "AND COALESCE(TRIM(CM_CNPJ_CLI), '') = '' ORDER BY CM_COD_CLI"),
                                               {rc.value(s("CM_RAZ_SOC")).toString().trimmed()});
                    if (achado.isValid()) {
                        cli = achado.toInt();
                    } else {
                        cli = chaveNova(m_p, "TAB_CAD_CLI", "CM_COD_CLI");
                        // cols and vals are paired by position, so each column added to one needs
                        // its value added to the other in the same step.
                        QStringList cols = colCli;
                        QVariantList vals;
                        for (const QString& col : colCli)
                            vals << rc.value(col);
                        if (bPais) {
                            cols << s("CM_COD_PAIS");
                            vals << s("01058");
                        }
                        if (bIsento) {
                            cols << s("CM_ISE_NTO");
                            vals << s("N");
                        }
                        insere(db, s("TAB_CAD_CLI"), s("CM_COD_CLI"), cli, cols, vals);
                        ++r.iClientes;
                    }
                    // Remembered for a customer that was found as well as for one just created.
                    clientes.insert(cliExt, cli);
                }
            }
            // The copy gets a new key, and a new CM_NUM_ORC from the sequence, so it cannot clash
            // with local sales. CM_NUM_VND still comes from the source.
            const int cod = chaveNova(m_p, "TAB_VND_BAL", "CM_COD_VND");
            const int num = m_p.GeraSequence(s("TAB_VND_BAL"), s("GEN_NUM_VND"));
            QStringList cols{s("CM_NUM_ORC")};
            QVariantList vals{num};
            // Values pass through unchanged except the customer. If external customer 57 was
            // matched to local 203, the row is written with 203.
            for (const QString& col : colVnd) {
                cols << col;
                vals << (col == QLatin1String("CM_COD_CLI") ? QVariant(cli) : v.value(col));
            }
            // The walk-in customer's sale keeps the representative; another's the tax number.
            if (cliExt == 1 && bUsr) {
                cols << s("CM_COD_USR_CLI");
                vals << v.value(s("CM_COD_USR_CLI"));
            } else if (cliExt != 1 && bCpf) {
                cols << s("CM_CPF_CLI");
                vals << v.value(s("CM_CPF_CLI"));
            }
            insere(db, s("TAB_VND_BAL"), s("CM_COD_VND"), cod, cols, vals);
            // Reading by the external key gives the items new local keys in their original order.
            QSqlQuery itens = Sql::Consulta(dbExt, s("SELECT %1 FROM TAB_ITE_VND WHERE CM_COD_VND = ? ORDER BY CM_COD_ITE_VND").arg(colIte.join(u", ")),
                                            {codExt});
            while (itens.next()) {
                const QSqlRecord ri = itens.record();
                QStringList ci{s("CM_COD_VND")};
                QVariantList vi{cod};
                for (const QString& col : colIte) {
                    ci << col;
                    vi << ri.value(col);
                }
                insere(db, s("TAB_ITE_VND"), s("CM_COD_ITE_VND"), chaveNova(m_p, "TAB_ITE_VND", "CM_COD_ITE_VND"), ci, vi);
                ++r.iItens;
            }
            // Written in the same unit as the sale, so neither can be kept without the other. New
            // rows carry the hashed identity, not the bare stamp.
            ExecutaComando(db, s("INSERT INTO TAB_VND_EXTERNA (CM_ORIGEM, CM_COD_VND_EXT, CM_COD_VND) VALUES (?, ?, ?)"), {origem, codExt, cod});
            ++r.iVendas;
        }
        uow.Confirma();
    } catch (const TErroBanco& e) {
        // The unit of work has already been left when this runs, so the notice is shown after the
        // writes were given up. Errors other than TErroBanco are not handled here.
        return falha(s("Nada foi copiado.\r") + e.Mensagem());
    }
    // Set only after Confirma has returned, so true means the sales are stored.
    r.bOk = true;
    msg.FimAguarde();
    QString sFim = s("Sincronização concluida com sucesso.");
    if (r.iJaCopiadas > 0)
        sFim += s("\r%1 venda(s) já copiada(s) por uma sincronização anterior não foi(ram) copiada(s) de novo.").arg(r.iJaCopiadas);
    msg.Aviso(sFim, s("Aviso"));
    return r;
}
