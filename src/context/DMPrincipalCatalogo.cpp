// Questions about the schema, row counts and the table catalogue.
#include "context/DMPrincipal.h"

#include "database/DriverFirebird.h"

#include "database/Contagens.h"
#include "database/ErroBanco.h"
#include "database/SchemaRunner.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <memory>

namespace {
// Runs the statement and reports whether it gives at least one row; the row's values are not read.
// Map keys carry no colon, because it is put in front here: a key TABELA binds :TABELA.
bool existe(QSqlDatabase db, const QString& sql, const QVariantMap& p)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    Executa(q);
    return q.next();
}
// Table and trigger names cannot be bound as parameters, so ContaTabela and AtivaDesativaTrigger
// paste them into the statement after this check. It takes one letter, then up to 62 letters,
// digits, _ or $: RDB$TRIGGERS passes, 1TAB and TAB-X do not.
bool identificadorDMPrincipalCatalogo(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return re.match(s).hasMatch();
}
} // namespace

// The name is compared as given, and the catalogue holds unquoted names in upper case, so a
// lower-case name finds nothing. RDB$RELATIONS lists views too, so a view also answers true.
bool TDMPrincipal::TemTabela(const QString& sNome)
{
    return existe(DBAUTO(), QStringLiteral("select RDB$RELATION_NAME DESCR from RDB$RELATIONS\nwhere\nRDB$RELATION_NAME = :TABELA"),
                  {{QStringLiteral("TABELA"), sNome}});
}

// The column comes first and the table second; both must be spelled as the catalogue stores them.
bool TDMPrincipal::TemCampo(const QString& sCampo, const QString& sTabela)
{
    return existe(DBAUTO(),
                  QStringLiteral("select RDB$FIELD_NAME,RDB$RELATION_NAME from RDB$RELATION_FIELDS\nwhere\n"
                                 "RDB$RELATION_NAME = :TABELA\nand\nRDB$FIELD_NAME = :CAMPO"),
                  {{QStringLiteral("TABELA"), sTabela}, {QStringLiteral("CAMPO"), sCampo}});
}

bool TDMPrincipal::TemGenerator(const QString& sNome)
{
    return existe(DBAUTO(), QStringLiteral("select * from RDB$GENERATORS\nwhere\nRDB$GENERATOR_NAME = :GEN"),
                  {{QStringLiteral("GEN"), sNome}});
}

// Tells only that the trigger exists: an inactive one also answers true.
bool TDMPrincipal::TemTrigger(const QString& sNome)
{
    return existe(DBAUTO(), QStringLiteral("select * from RDB$TRIGGERS\nwhere\nRDB$TRIGGER_NAME = :TRIGGER"),
                  {{QStringLiteral("TRIGGER"), sNome}});
}

// True only when the column exists and its length in characters is exactly iTamanho: for a
// VARCHAR(40), 40 gives true and 60 gives false. A numeric column has a null length, which reads
// as 0.
bool TDMPrincipal::TamanhoCampo(const QString& sCampo, const QString& sTabela, int iTamanho)
{
    QSqlQuery q(DBAUTO());
    // The length belongs to the column's domain, hence the join through RDB$FIELD_SOURCE. Only
    // TAMANHO is used from the row.
    q.prepare(QStringLiteral(
        "select RF.RDB$FIELD_POSITION ORDER_ID, RF.RDB$FIELD_NAME F_NAME, T.RDB$TYPE_NAME F_TIPO, "
        "F.RDB$CHARACTER_LENGTH TAMANHO, F.RDB$FIELD_SCALE ESCALA, RF.RDB$NULL_FLAG F_NULL, "
        "(select count(*) from RDB$RELATION_CONSTRAINTS RC join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
        " where RC.RDB$RELATION_NAME = RF.RDB$RELATION_NAME and RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
        " and S.RDB$FIELD_NAME = RF.RDB$FIELD_NAME) F_PRIMARY "
        "from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "left join RDB$TYPES T on T.RDB$TYPE = F.RDB$FIELD_TYPE and T.RDB$FIELD_NAME = 'RDB$FIELD_TYPE' "
        "where RF.RDB$RELATION_NAME = :TABELA and RF.RDB$FIELD_NAME = :CAMPO"));
    q.bindValue(QStringLiteral(":TABELA"), sTabela);
    q.bindValue(QStringLiteral(":CAMPO"), sCampo);
    Executa(q);
    return q.next() && q.value(QStringLiteral("TAMANHO")).toInt() == iTamanho;
}

// The result is read back from the catalogue after the change, so true means the trigger now
// stands in the state asked for. An invalid name throws before any lock is taken.
bool TDMPrincipal::AtivaDesativaTrigger(const QString& sNome, bool bAtivar)
{
    // The system tables are read-only on Firebird 3: the state changes through ALTER TRIGGER.
    if (!identificadorDMPrincipalCatalogo(sNome))
        throw TErroBanco(QStringLiteral("Nome de trigger inválido: ") + sNome);
    {
        // A change of the schema: never while another station changes it.
        std::unique_ptr<TTravaEsquema> trava;
        // Failing to get the lock reaches the caller as TErroBanco, the same type an invalid name
        // throws.
        try {
            trava = std::make_unique<TTravaEsquema>(DBAUTO());
        } catch (const std::exception& e) {
            throw TErroBanco(QString::fromUtf8(e.what()));
        }
        // Declared after the lock, so the query is destroyed first and the lock is released last,
        // at the end of this block.
        QSqlQuery q(DBAUTO());
        Executa(q, QStringLiteral("ALTER TRIGGER %1 %2").arg(sNome, bAtivar ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")));
    }
    // The unquoted name in the DDL was upper-cased by the engine; the catalogue holds it so.
    return existe(DBAUTO(),
                  QStringLiteral("select * from RDB$TRIGGERS\nwhere\nRDB$TRIGGER_NAME = :TRIGGER\nand\n"
                                 "coalesce(RDB$TRIGGER_INACTIVE, 0) = :ESTADO"),
                  {{QStringLiteral("TRIGGER"), sNome.toUpper()}, {QStringLiteral("ESTADO"), bAtivar ? 0 : 1}});
}

// Zero can mean an empty table, a refused name or a statement that failed; the caller cannot tell
// them apart.
int TDMPrincipal::ContaTabela(const QString& TABELA)
{
    const QString nome = TABELA.trimmed();
    if (!identificadorDMPrincipalCatalogo(nome))
        return 0;
    QSqlQuery q(DBAUTO());
    // The constant -1 is never null, so every row is counted.
    if (!q.exec(QStringLiteral("select count(-1)TOTAL from ") + nome) || !q.next())
        return 0;
    return q.value(0).toInt();
}

int TDMPrincipal::ContaQtdTabelas()
{
    // The driver's own commit marks are no table of the shop's (ContaLinhasDasTabelas leaves them out).
    QSqlQuery q(DBAUTO());
    q.prepare(QStringLiteral("select count(-1)TOTAL from RDB$RELATIONS\nwhere\nRDB$RELATION_NAME LIKE 'TAB_%' and RDB$RELATION_NAME <> ?"));
    q.addBindValue(QString::fromLatin1(fb::kTabelaMarcas));
    Executa(q);
    return q.next() ? q.value(0).toInt() : 0;
}

// Lines are appended; what the list already holds stays.
void TDMPrincipal::ContaLinhasDasTabelas(QStringList& MemoDeDestino)
{
    QStringList nomes;
    {
        QSqlQuery q(DBAUTO());
        // Catalogue names come padded with blanks, so each is trimmed before it is compared with
        // the marks table and stored.
        Executa(q, QStringLiteral("select RDB$RELATION_NAME DESCR from RDB$RELATIONS\nwhere\nRDB$RELATION_NAME LIKE'TAB_%'"));
        while (q.next())
            if (const QString n = q.value(0).toString().trimmed(); n != QLatin1String(fb::kTabelaMarcas))
                nomes << n;
    }
    // Counted on a connection of its own, off this thread; a table that could not be counted is 0.
    const QList<qint64> linhas = Contagens::ContaLinhas(DBAUTO(), nomes);
    // Positions in linhas follow those in nomes. A first table TAB_X with 12 rows gives
    // TABELA[0]=TAB_X;12; and a negative count is written as 0.
    for (int i = 0; i < nomes.size(); ++i)
        MemoDeDestino << QStringLiteral("TABELA[%1]=%2;%3;").arg(i).arg(nomes[i]).arg(std::max<qint64>(0, linhas.value(i)));
}

// Without a row in TAB_TABS_BD the upper-cased name itself is returned; a row whose description is
// null gives an empty text instead.
QString TDMPrincipal::DevolveDescrTabela(const QString& sTabela)
{
    const QString nome = sTabela.toUpper();
    QSqlQuery q(DBAUTO());
    q.prepare(QStringLiteral("select * from TAB_TABS_BD\nwhere\nCM_NOM_TAB = :TABELA"));
    q.bindValue(QStringLiteral(":TABELA"), nome);
    Executa(q);
    return q.next() ? q.value(QStringLiteral("CM_DES_CRI")).toString() : nome;
}

// A table with no row in TAB_TABS_BD answers false. Unlike DevolveDescrTabela, the name is bound
// without upper-casing.
bool TDMPrincipal::TabelaNobck(const QString& sNome)
{
    QSqlQuery q(DBAUTO());
    q.prepare(QStringLiteral("select * from TAB_TABS_BD\nwhere\nCM_NOM_TAB = :TABELA"));
    q.bindValue(QStringLiteral(":TABELA"), sNome);
    Executa(q);
    return q.next() && q.value(QStringLiteral("CM_MOS_TRA")).toString() == QLatin1String("S");
}
