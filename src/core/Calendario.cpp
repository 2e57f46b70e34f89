#include "core/Calendario.h"

#include "core/Codificacao.h"
#include "core/Instalacao.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace Calendario {

namespace {

const QString kEmbutido = QStringLiteral(":/calendario/calendario.csv");
const QString kArquivoInstalacao = QStringLiteral("Calendario.csv");
const QString kCabecalho = QStringLiteral("regra;documento;de;ate;ambiente;valor;fonte");

struct Linha {
    QString documento;
    QDate de;
    QDate ate; // invalid: open-ended
    QString ambiente;
    QString valor;
    QString fonte;
};

using Tabela = QHash<QString, QList<Linha>>;

struct Leitura {
    Tabela regras;
    QSet<QString> regrasComProblema;
    QStringList problemas;
};

QDate dataIso(const QString& s)
{
    static const QRegularExpression forma(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return forma.match(s).hasMatch() ? QDate::fromString(s, Qt::ISODate) : QDate();
}

// Text as a shop's editor may have saved it: UTF-8 (with or without its mark), else Windows-1252.
QString texto(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString s = utf8(bytes);
    return utf8.hasError() ? Codificacao::DeWindows1252(bytes) : s;
}

Leitura le(const QByteArray& bytes, const QString& origem)
{
    static const QRegularExpression nomeRegra(QStringLiteral("^[a-z0-9_]+(\\.[a-z0-9_]+)+$"));
    static const QRegularExpression nomeDocumento(QStringLiteral("^(\\*|[A-Za-z]+)$"));
    Leitura r;
    const QStringList linhas = texto(bytes).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QString l = linhas[i];
        l.remove(QLatin1Char('\r'));
        if (l.startsWith(QChar(0xFEFF)))
            l.remove(0, 1);
        if (l.trimmed().isEmpty() || l.trimmed().startsWith(QLatin1Char('#')) || l.trimmed() == kCabecalho)
            continue;
        const QStringList c = l.split(QLatin1Char(';'));
        const QString regra = c.value(0).trimmed();
        auto problema = [&](const QString& porque) {
            r.problemas << QStringLiteral("%1, linha %2 (%3): %4; a linha não foi usada%5.")
                               .arg(origem).arg(i + 1).arg(l.trimmed(), porque,
                                    regra.isEmpty() ? QString()
                                                    : QStringLiteral(" e a regra %1 segue as datas do programa").arg(regra));
            if (!regra.isEmpty())
                r.regrasComProblema.insert(regra);
        };
        if (c.size() < 7) {
            problema(QStringLiteral("faltam colunas (regra;documento;de;ate;ambiente;valor;fonte)"));
            continue;
        }
        if (!nomeRegra.match(regra).hasMatch()) {
            problema(QStringLiteral("o nome da regra \"%1\" não é válido (minúsculas separadas por ponto)").arg(regra));
            continue;
        }
        Linha x;
        x.documento = c[1].trimmed();
        x.de = dataIso(c[2].trimmed());
        x.ate = dataIso(c[3].trimmed());
        x.ambiente = c[4].trimmed().toUpper();
        x.valor = c[5].trimmed();
        x.fonte = c.mid(6).join(QLatin1Char(';')).trimmed();
        if (!nomeDocumento.match(x.documento).hasMatch())
            problema(QStringLiteral("o documento \"%1\" não é válido (NFe, NFCe, NFSe, SPED, SAT ou *)").arg(x.documento));
        else if (!x.de.isValid())
            problema(QStringLiteral("a data inicial \"%1\" não é uma data aaaa-mm-dd").arg(c[2].trimmed()));
        else if (!c[3].trimmed().isEmpty() && !x.ate.isValid())
            problema(QStringLiteral("a data final \"%1\" não é uma data aaaa-mm-dd").arg(c[3].trimmed()));
        else if (x.ate.isValid() && x.ate < x.de)
            problema(QStringLiteral("a data final é anterior à inicial"));
        else if (!x.ambiente.isEmpty() && x.ambiente != QLatin1String("P") && x.ambiente != QLatin1String("H"))
            problema(QStringLiteral("o ambiente \"%1\" não é P, H ou vazio").arg(c[4].trimmed()));
        else
            r.regras[regra].append(x);
    }
    return r;
}

struct Estado {
    QString pasta, caminho; // the installation folder and its file's path as last looked up
    qint64 iPastaAlterada = -1;
    // The installation file as last read: its path, whether it was there, its size and time.
    bool bLido = false, bExistia = false;
    QString caminhoLido;
    qint64 iTamanho = -1, iAlterado = -1;
    Tabela regras;
    QStringList problemas;
    QSet<QString> jaNoLog;
};

QMutex trava;

Estado& estado()
{
    static Estado e;
    return e;
}

Tabela embutido(QStringList& problemas)
{
    static const Leitura l = [] {
        QFile f(kEmbutido);
        f.open(QIODevice::ReadOnly);
        return le(f.readAll(), QStringLiteral("Calendário do programa"));
    }();
    problemas = l.problemas;
    return l.regras;
}

// The table in force, read again whenever the installation's file appears, changes or goes.
const Tabela& tabela()
{
    Estado& e = estado();
    // The file's name is looked up in any case only when the folder's entries changed: most
    // installations have no such file, and the rules are read for every item of a document.
    const QString pasta = Instalacao::Pasta();
    const qint64 iAlterada = QFileInfo(pasta).lastModified().toMSecsSinceEpoch();
    if (pasta != e.pasta || iAlterada != e.iPastaAlterada) {
        e.pasta = pasta;
        e.iPastaAlterada = iAlterada;
        e.caminho = Instalacao::Arquivo(kArquivoInstalacao);
    }
    const QString& caminho = e.caminho;
    const QFileInfo fi(caminho);
    const bool bExiste = fi.exists();
    const qint64 iTamanho = bExiste ? fi.size() : -1;
    const qint64 iAlteradoArquivo = bExiste ? fi.lastModified().toMSecsSinceEpoch() : -1;
    // Compared as numbers: this runs for every lookup, and a file that is not there is one state.
    if (e.bLido && bExiste == e.bExistia
        && (!bExiste || (caminho == e.caminhoLido && iTamanho == e.iTamanho && iAlteradoArquivo == e.iAlterado)))
        return e.regras;
    e.bLido = true;
    e.bExistia = bExiste;
    e.caminhoLido = caminho;
    e.iTamanho = iTamanho;
    e.iAlterado = iAlteradoArquivo;
    e.regras = embutido(e.problemas);
    if (bExiste) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) {
            e.problemas << QStringLiteral("O arquivo %1 não pôde ser lido (%2); valem as datas do programa.").arg(caminho, f.errorString());
        } else {
            const Leitura inst = le(f.readAll(), caminho);
            e.problemas << inst.problemas;
            for (auto it = inst.regras.cbegin(); it != inst.regras.cend(); ++it)
                if (!inst.regrasComProblema.contains(it.key()))
                    e.regras[it.key()] = it.value();
        }
    }
    for (const QString& p : std::as_const(e.problemas)) {
        if (e.jaNoLog.contains(p))
            continue;
        e.jaNoLog.insert(p);
        qWarning("%s", qUtf8Printable(p));
        Instalacao::AcrescentaLogTxt(p);
    }
    return e.regras;
}

bool serve(const Linha& l, const QString& documento, const QString& ambiente)
{
    return (l.documento == QLatin1String("*") || l.documento.compare(documento, Qt::CaseInsensitive) == 0)
        && (l.ambiente.isEmpty() || ambiente.isEmpty() || l.ambiente.compare(ambiente, Qt::CaseInsensitive) == 0);
}

// Whether a is the more specific row of the two (see the header).
bool preferida(const Linha& a, const Linha& b)
{
    const bool docA = a.documento != QLatin1String("*"), docB = b.documento != QLatin1String("*");
    if (docA != docB)
        return docA;
    if (a.ambiente.isEmpty() != b.ambiente.isEmpty())
        return !a.ambiente.isEmpty();
    return a.de > b.de;
}

std::optional<Linha> emVigor(const QString& regra, const QString& documento, const QDate& dia, const QString& ambiente)
{
    QMutexLocker l(&trava);
    const Tabela& t = tabela();
    const auto it = t.constFind(regra);
    if (it == t.cend() || !dia.isValid())
        return std::nullopt;
    std::optional<Linha> melhor;
    for (const Linha& x : *it)
        if (serve(x, documento, ambiente) && x.de <= dia && (!x.ate.isValid() || dia <= x.ate)
            && (!melhor || preferida(x, *melhor)))
            melhor = x;
    return melhor;
}

} // namespace

QString Ambiente(int tpAmb) { return tpAmb == 1 ? QStringLiteral("P") : QStringLiteral("H"); }

QString Valor(const QString& regra, const QString& documento, const QDate& dia, const QString& ambiente)
{
    const auto l = emVigor(regra, documento, dia, ambiente);
    return l ? l->valor : QString();
}

bool EmVigor(const QString& regra, const QString& documento, const QDate& dia, const QString& ambiente)
{
    const QString v = Valor(regra, documento, dia, ambiente);
    return !v.isEmpty() && v != QLatin1String("0");
}

QDate Inicio(const QString& regra, const QString& documento, const QString& valor, const QString& ambiente)
{
    QMutexLocker l(&trava);
    const Tabela& t = tabela();
    QDate primeiro;
    for (const Linha& x : t.value(regra))
        if (serve(x, documento, ambiente) && x.valor == valor && (!primeiro.isValid() || x.de < primeiro))
            primeiro = x.de;
    return primeiro;
}

QString Fonte(const QString& regra, const QString& documento, const QDate& dia, const QString& ambiente)
{
    const auto l = emVigor(regra, documento, dia, ambiente);
    return l ? l->fonte : QString();
}

QString Ato(const QString& regra, const QString& documento, const QDate& dia, const QString& ambiente)
{
    return Fonte(regra, documento, dia, ambiente).section(QLatin1Char(';'), 0, 0).trimmed();
}

std::optional<TVigencia> Vigencia(const QString& regra, const QString& documento, const QDate& dia, const QString& ambiente)
{
    const auto l = emVigor(regra, documento, dia, ambiente);
    if (!l)
        return std::nullopt;
    return TVigencia{l->valor, l->fonte, l->de, l->ate};
}

QList<TVigencia> Vigencias(const QString& regra, const QString& documento, const QString& ambiente)
{
    QMutexLocker l(&trava);
    QList<TVigencia> r;
    for (const Linha& x : tabela().value(regra))
        if (serve(x, documento, ambiente))
            r << TVigencia{x.valor, x.fonte, x.de, x.ate};
    std::stable_sort(r.begin(), r.end(), [](const TVigencia& a, const TVigencia& b) { return a.dDe < b.dDe; });
    return r;
}

QStringList Problemas()
{
    QMutexLocker l(&trava);
    tabela();
    return estado().problemas;
}

} // namespace Calendario
