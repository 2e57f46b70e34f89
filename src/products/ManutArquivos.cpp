/*
 * Loads two shipped text tables into the database and clears old copies out of two folders. Each
 * load finds its bytes, decodes them from Windows-1252 and has them parsed by a static reader that
 * touches no database. A single bad entry refuses the whole file, and the rows that pass are
 * compared with the stored ones, so a unit of work opens just when something differs. The folder
 * jobs share one mask-driven delete and have no transaction behind them: files already removed
 * stay removed when a later one fails.
 */
#include "products/ManutArquivos.h"

#include "context/DMPrincipal.h"
#include "core/Codificacao.h"
#include "core/Instalacao.h"
#include "core/Texto.h"
#include "database/ErroBanco.h"
#include "database/SchemaRunner.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "taxes/ManutTributos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace {

// Where the build carries its own copies of the shipped tables, when it does.
const QString kRecursosTabelas = QStringLiteral(":/products/tabelas/");

void passoArquivos(const TManutArquivos::Progresso& progresso, int feitos, int total)
{
    // Calling an empty std::function throws std::bad_function_call, and the jobs take an empty one
    // by default.
    if (progresso)
        progresso(feitos, total);
}

// The bytes of a shipped table: the build's copy or the file in the program's folder, in the
// order asked. False when neither is there.
bool leTabela(const QString& sNome, bool bPastaPrimeiro, QByteArray& bytes)
{
    const QString recurso = kRecursosTabelas + sNome, pasta = Instalacao::Arquivo(sNome);
    // The CEST load asks for the build's copy first and the FGMAISS load for the folder's. A file
    // placed in the folder therefore replaces a built-in FGMAISS list, but not a built-in CEST
    // list.
    const QStringList ordem = bPastaPrimeiro ? QStringList{pasta, recurso} : QStringList{recurso, pasta};
    for (const QString& c : ordem) {
        QFile f(c);
        // A file that exists but cannot be opened counts as absent, and the search goes on to the
        // next place.
        if (f.exists() && f.open(QIODevice::ReadOnly)) {
            bytes = f.readAll();
            return true;
        }
    }
    return false;
}

QString semTabela(const QString& sNome, const QString& sTabela)
{
    return QStringLiteral("A tabela %1 não acompanha esta versão do programa, e o arquivo %2 não está na pasta do programa.\r"
                          "Peça o arquivo %2 ao suporte, coloque-o na pasta do programa e execute a manutenção novamente.\r"
                          "Nada foi alterado.")
        .arg(sTabela, sNome);
}

QString linhasRuins(const QString& sNome, const QString& sTabela, const QList<int>& ruins, const char* sUnidade)
{
    // Callers test the list first, since first() needs at least one element. The order of the
    // chained arg calls matters, because each one fills the lowest-numbered place still open: the
    // count, then unit and file, then the first bad number, then the table.
    return QStringLiteral("%1 %2 do arquivo %3 não puderam ser lidas (a primeira é a de número %4).\rA tabela %5 ficou como estava.")
        .arg(ruins.size())
        .arg(QString::fromUtf8(sUnidade), sNome)
        .arg(ruins.first())
        .arg(sTabela);
}

bool soDigitos(const QString& s, int min, int max)
{
    if (s.size() < min || s.size() > max)
        return false;
    // Only the ASCII digits pass; QChar::isDigit would also take digits of other scripts.
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The quoted values of "('a', 'b', 'c')" ('' inside a value is one quote); false when the text
// is anything else.
bool valoresEntreAspas(const QString& sLista, QStringList& valores)
{
    int i = 0;
    const int n = sLista.size();
    const auto pulaBrancos = [&] {
        while (i < n && sLista.at(i).isSpace())
            ++i;
    };
    for (;;) {
        pulaBrancos();
        // A list that is empty, or that ends in a comma, fails here because a value must follow.
        // Values read before the fault stay in valores, so the result is of use only when true is
        // returned.
        if (i >= n || sLista.at(i) != QLatin1Char('\''))
            return false;
        ++i;
        QString v;
        for (;;) {
            if (i >= n)
                return false;
            if (sLista.at(i) == QLatin1Char('\'')) {
                // Two quotes in a row are one quote of the value: 'OLHO D''AGUA' gives OLHO
                // D'AGUA. The bound on i + 1 lets a quote at the very end of the text close the
                // value.
                if (i + 1 < n && sLista.at(i + 1) == QLatin1Char('\'')) {
                    v += QLatin1Char('\'');
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            v += sLista.at(i++);
        }
        valores << v;
        pulaBrancos();
        if (i >= n)
            return true;
        if (sLista.at(i) != QLatin1Char(','))
            return false;
        ++i;
    }
}

} // namespace

TManutArquivos::TLeituraCEST TManutArquivos::LeCEST(const QString& sScript)
{
    // The greedy group and the closing anchor take everything up to the last parenthesis, so a
    // description with ")" in it stays whole, and the dot option lets it run over a line break.
    static const QRegularExpression insercao(
        QStringLiteral("^INSERT\\s+INTO\\s+TAB_CEST\\s+VALUES\\s*\\((.*)\\)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"), QRegularExpression::CaseInsensitiveOption);
    TLeituraCEST r;
    const QStringList comandos = TSchemaRunner::DivideComandos(sScript);
    for (int i = 0; i < comandos.size(); ++i) {
        const QString c = comandos.at(i).trimmed();
        if (c.isEmpty() || commit.match(c).hasMatch())
            continue;
        const QRegularExpressionMatch m = insercao.match(c);
        QStringList v;
        // The count is tested before any at(), which needs a valid index. The upper limits 7, 8
        // and 1000 are the column widths that ReCriaCEST creates, so a line accepted here fits the
        // table.
        if (!m.hasMatch() || !valoresEntreAspas(m.captured(1), v) || v.size() != 3 || !soDigitos(v.at(0), 7, 7)
            || !soDigitos(v.at(1), 2, 8) || v.at(2).size() > 1000) {
            // The number is the statement's place in the whole script; skipped COMMIT and empty
            // statements count too.
            r.ruins << i + 1;
            continue;
        }
        r.linhas << TLinhaCEST{v.at(0), v.at(1), v.at(2)};
    }
    return r;
}

QString TManutArquivos::NomeComparavel(const QString& sNome)
{
    // Both sides of the municipality match go through this function, the list's names and the
    // table's column, so a change to the cleaning rules affects both alike.
    return Texto::LimpaString(Texto::RemoveAcento(sNome.trimmed().toUpper())).simplified().toUpper();
}

TManutArquivos::TLeituraFGMAISS TManutArquivos::LeFGMAISS(const QString& sTexto)
{
    TLeituraFGMAISS r;
    QStringList linhas = sTexto.split(QLatin1Char('\n'));
    // A text that ends in a line break gives one empty element after it, which is not a line of
    // the file.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    for (int i = 0; i < linhas.size(); ++i) {
        const QString l = linhas.at(i).trimmed();
        TLinhaFGMAISS linha;
        if (!l.isEmpty()) {
            const QString codigo = l.left(4), uf = l.right(2);
            // Seven is four digits of code, at least one character between, and two letters of
            // state. The size test comes first so that uf.at(1) is not reached on a one-character
            // line.
            if (l.size() < 7 || !soDigitos(codigo, 4, 4) || !uf.at(0).isLetter() || !uf.at(1).isLetter()) {
                r.ruins << i + 1;
            } else {
                // The name lies between the code and the state, up to its first tab: a line whose
                // state follows the name after blanks, not a tab, still gives the name.
                QString nome = l.mid(4, l.size() - 6).trimmed();
                // The trim has already taken the tab after the code, so a tab found here comes
                // after the name: code, tab, "SAO PAULO", tab, "X", tab, "SP" leaves "SAO PAULO",
                // tab, "X", which is cut to "SAO PAULO".
                const int tab = nome.indexOf(QLatin1Char('\t'));
                if (tab >= 0)
                    nome = nome.left(tab);
                linha = TLinhaFGMAISS{codigo, NomeComparavel(nome), uf.toUpper()};
            }
        }
        // Blank and bad lines add an empty row too, which keeps row i equal to line i + 1.
        r.linhas << linha;
    }
    return r;
}

bool TManutArquivos::TemArquivo(const QString& sNome)
{
    return QFileInfo(kRecursosTabelas + sNome).isFile() || QFileInfo(Instalacao::Arquivo(sNome)).isFile();
}

int TManutArquivos::ReCriaCEST(const Progresso& progresso)
{
    const QString arquivo = QStringLiteral("CEST.TXT"), tabela = QStringLiteral("CEST");
    QByteArray bytes;
    if (!leTabela(arquivo, false, bytes))
        throw TErroParametroManut(semTabela(arquivo, tabela));
    const TLeituraCEST leitura = LeCEST(Codificacao::DeWindows1252(bytes));
    if (!leitura.ruins.isEmpty())
        throw TErroParametroManut(linhasRuins(arquivo, tabela, leitura.ruins, "linha(s)"));
    // Without this test a file of nothing but COMMIT would go on to the DELETE and leave the table
    // empty.
    if (leitura.linhas.isEmpty())
        throw TErroParametroManut(QStringLiteral("O arquivo CEST.TXT não tem nenhum código.\rA tabela CEST ficou como estava."));

    const QSqlDatabase db = m_p.DBAUTO();
    // The table of an older database is made or widened first, under the schema lock.
    const auto largura = [&] {
        return Sql::Primeiro(db, QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                                                "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'TAB_CEST' "
                                                "AND R.RDB$FIELD_NAME = 'DESCRICAO'"))
            .toInt();
    };
    // The check is made once without the lock, to spare taking it on an up-to-date database, and
    // again under it, since another session may have made the change meanwhile.
    if (!Sql::ExisteTabela(db, QStringLiteral("TAB_CEST")) || largura() < 1000) {
        TTravaEsquema trava(db);
        if (!Sql::ExisteTabela(db, QStringLiteral("TAB_CEST")))
            ExecutaComando(db, QStringLiteral("CREATE TABLE TAB_CEST (CEST VARCHAR(7), NCM VARCHAR(8), DESCRICAO VARCHAR(1000))"));
        else if (largura() < 1000)
            ExecutaComando(db, QStringLiteral("ALTER TABLE TAB_CEST ALTER DESCRICAO TYPE VARCHAR(1000)"));
    }

    // The same rows already there: nothing to write.
    QList<TLinhaCEST> atuais;
    {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CEST, NCM, DESCRICAO FROM TAB_CEST"));
        while (q.next())
            atuais << TLinhaCEST{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    }
    // The order covers the same three fields as the equality, so two lists holding the same rows,
    // duplicates included, sort into the same sequence.
    const auto ordem = [](const TLinhaCEST& a, const TLinhaCEST& b) {
        return std::tie(a.sCest, a.sNcm, a.sDescricao) < std::tie(b.sCest, b.sNcm, b.sDescricao);
    };
    // A copy is sorted because the inserts below follow the file's own order in leitura.linhas.
    QList<TLinhaCEST> novas = leitura.linhas;
    std::sort(atuais.begin(), atuais.end(), ordem);
    std::sort(novas.begin(), novas.end(), ordem);
    const int total = int(novas.size());
    if (atuais == novas) {
        passoArquivos(progresso, total, total);
        return 0;
    }
    TUnitOfWork uow(db);
    // The count starts with the rows deleted: replacing 3 rows by 4 returns 7.
    int n = ExecutaComando(db, QStringLiteral("DELETE FROM TAB_CEST"));
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("INSERT INTO TAB_CEST (CEST, NCM, DESCRICAO) VALUES (?, ?, ?)"));
    for (int i = 0; i < total; ++i) {
        const TLinhaCEST& l = leitura.linhas.at(i);
        ins.addBindValue(l.sCest);
        ins.addBindValue(l.sNcm);
        ins.addBindValue(l.sDescricao);
        Executa(ins);
        ++n;
        passoArquivos(progresso, i + 1, total);
    }
    // An exception before this point leaves the unit unconfirmed, the DELETE included.
    uow.Confirma();
    return n;
}

int TManutArquivos::FGMAISS(const Progresso& progresso)
{
    const QString arquivo = QStringLiteral("FGMAISS.TXT"), tabela = QStringLiteral("de municípios do FGMAISS");
    QByteArray bytes;
    if (!leTabela(arquivo, true, bytes))
        throw TErroParametroManut(semTabela(arquivo, tabela));
    const TLeituraFGMAISS leitura = LeFGMAISS(Codificacao::DeWindows1252(bytes));
    if (!leitura.ruins.isEmpty())
        throw TErroParametroManut(linhasRuins(arquivo, QStringLiteral("de municípios"), leitura.ruins, "linha(s)"));

    const QSqlDatabase db = m_p.DBAUTO();
    // The first municipality (by key) of each cleaned name and state, and its code now.
    struct TMunicipio {
        int iCod = 0;
        QString sAtual;
    };
    QHash<QString, TMunicipio> municipios;
    {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_COD_MUN, CM_MUN_LMP, CM_UF, CM_COD_FGMAISS FROM TAB_MUN_CIP "
                                                       "ORDER BY CM_COD_MUN"));
        while (q.next()) {
            const QString chave = NomeComparavel(q.value(1).toString()) + QLatin1Char('|') + q.value(2).toString().trimmed().toUpper();
            // Rows arrive in key order, so the test keeps the lowest key of a repeated name and
            // state; a plain insert would keep the last.
            if (!municipios.contains(chave))
                municipios.insert(chave, TMunicipio{q.value(0).toInt(), q.value(3).toString().trimmed()});
        }
    }
    // What each municipality ends with (a later line of the same one wins), then only what
    // changes is written.
    QHash<int, QString> codigos;
    const int total = int(leitura.linhas.size());
    for (int i = 0; i < total; ++i) {
        const TLinhaFGMAISS& l = leitura.linhas.at(i);
        // Blank lines have no name and are passed over. A name the table does not know is passed
        // over as well, without an error.
        if (!l.sNome.isEmpty()) {
            const auto it = municipios.constFind(l.sNome + QLatin1Char('|') + l.sUF);
            if (it != municipios.cend())
                codigos.insert(it->iCod, l.sCodigo);
        }
        passoArquivos(progresso, i + 1, total);
    }
    QList<std::pair<int, QString>> mudam;
    // The final code is compared with the stored one, not line by line: with 0010 stored and a
    // list giving 0020 and then 0010, nothing is written. A municipality absent from the list
    // keeps its code.
    for (const TMunicipio& m : std::as_const(municipios))
        if (codigos.contains(m.iCod) && codigos.value(m.iCod) != m.sAtual)
            mudam.append({m.iCod, codigos.value(m.iCod)});
    if (mudam.isEmpty())
        return 0;
    TUnitOfWork uow(db);
    QSqlQuery upd(db);
    upd.prepare(QStringLiteral("UPDATE TAB_MUN_CIP SET CM_COD_FGMAISS = ? WHERE CM_COD_MUN = ?"));
    for (const auto& [cod, codigo] : mudam) {
        upd.addBindValue(codigo);
        upd.addBindValue(cod);
        Executa(upd);
    }
    uow.Confirma();
    return int(mudam.size());
}

int TManutArquivos::ApagaPorMascara(const QString& sPasta, const QStringList& mascaras)
{
    const QDir pasta(Instalacao::Arquivo(sPasta));
    if (!pasta.exists())
        return 0;
    int n = 0;
    for (const QString& mascara : mascaras) {
        // The listing ignores letter case, so "*.ini" also takes "A.INI", and it leaves hidden
        // files out. It is complete before the first removal, so deleting does not disturb the
        // loop.
        for (const QString& nome : pasta.entryList({mascara}, QDir::Files)) {
            if (!QFile::remove(pasta.filePath(nome)))
                throw std::runtime_error(("Não foi possível apagar o arquivo " + pasta.filePath(nome) + ".").toStdString());
            ++n;
        }
    }
    return n;
}

int TManutArquivos::AtuNFSEINI(const Progresso& progresso)
{
    if (progresso)
        progresso(0, 1);
    const int n = ApagaPorMascara(QStringLiteral("NFSE"), {QStringLiteral("*.ini")});
    if (progresso)
        progresso(1, 1);
    return n;
}

int TManutArquivos::AtualizaRave(const Progresso& progresso)
{
    if (progresso)
        progresso(0, 1);
    // Both masks go in one call, so the number returned covers the two kinds of file.
    const int n = ApagaPorMascara(QStringLiteral("RAVE"), {QStringLiteral("*.rav"), QStringLiteral("*.~ra")});
    if (progresso)
        progresso(1, 1);
    return n;
}
