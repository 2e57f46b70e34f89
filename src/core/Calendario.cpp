#include "core/Calendario.h"

#include "core/Codificacao.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace Calendario {

namespace {

const QString kEmbutido = QStringLiteral(":/calendario/calendario.csv");
const QString kArquivoInstalacao = QStringLiteral("Calendario.csv");
const QString kCopiaDoPrograma = QStringLiteral("Calendario-programa.csv");
const QString kCabecalho = QStringLiteral("regra;documento;de;ate;ambiente;valor;fonte");
const QStringList kDocumentos = {QStringLiteral("NFe"), QStringLiteral("NFCe"), QStringLiteral("NFSe"),
                                 QStringLiteral("SPED"), QStringLiteral("SAT"), QStringLiteral("*")};
const QStringList kUfs =
    QStringLiteral("AC,AL,AM,AP,BA,CE,DF,ES,GO,MA,MG,MS,MT,PA,PB,PE,PI,PR,RJ,RN,RO,RR,RS,SC,SE,SP,TO").split(QLatin1Char(','));

struct Linha {
    QString documento;
    QDate de;
    QDate ate; // invalid: open-ended
    QString ambiente;
    QString valor;
    QString fonte;
    QString origem; // the file and line, for the messages
};

using Tabela = QHash<QString, QList<Linha>>;

struct Problema {
    QString regra;   // empty: no rule the calendar knows
    QString texto;
};

struct Leitura {
    Tabela regras;
    QList<Problema> problemas;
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

// ---- the kind of value a rule takes, as its shipped rows show it ---------------------------

enum class Tipo { Indicador, Codigo, Aliquota, Ufs, Conhecido };
struct Forma {
    Tipo tipo = Tipo::Conhecido;
    int iDigitos = 0;
    QStringList valores; // the shipped ones, for the messages and Conhecido
};

bool numero(const QString& v)
{
    static const QRegularExpression n(QStringLiteral("^\\d+(\\.\\d+)?$"));
    return n.match(v).hasMatch();
}

bool listaUfs(const QString& v)
{
    static const QRegularExpression l(QStringLiteral("^[A-Z]{2}(,[A-Z]{2})*$"));
    return l.match(v).hasMatch();
}

Forma formaDe(const QString& regra, const QList<Linha>& embutidas)
{
    Forma f;
    for (const Linha& l : embutidas)
        if (!f.valores.contains(l.valor))
            f.valores << l.valor;
    const auto todos = [&](auto teste) { return !f.valores.isEmpty() && std::all_of(f.valores.cbegin(), f.valores.cend(), teste); };
    static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
    // A rate is named so; a rule of 0 and 1 alone is a switch.
    const bool aliquota = regra.contains(QLatin1String("aliquota")) || regra.contains(QLatin1String("reducao"));
    // A situation code (the CST the note carries) is two digits, though a row ships empty for
    // "the code the line already has".
    if (regra.endsWith(QLatin1String(".cst")) || regra.contains(QLatin1String(".cst."))) {
        f.tipo = Tipo::Codigo;
        f.iDigitos = 2;
    } else if (!aliquota && todos([](const QString& v) { return v == QLatin1String("0") || v == QLatin1String("1"); }))
        f.tipo = Tipo::Indicador;
    else if (!aliquota && todos([](const QString& v) { return digitos.match(v).hasMatch() && v.size() >= 2; })
             && std::all_of(f.valores.cbegin(), f.valores.cend(), [&](const QString& v) { return v.size() == f.valores.first().size(); })) {
        f.tipo = Tipo::Codigo;
        f.iDigitos = static_cast<int>(f.valores.first().size());
    } else if (todos(numero))
        f.tipo = Tipo::Aliquota;
    else if (todos(listaUfs))
        f.tipo = Tipo::Ufs;
    return f;
}

// Why the rule cannot read the value; empty when it can.
QString valorRecusado(const Forma& f, const QString& v)
{
    switch (f.tipo) {
    case Tipo::Indicador:
        if (v == QLatin1String("0") || v == QLatin1String("1"))
            return {};
        return QStringLiteral("o valor \"%1\" não é 0 (não vale) nem 1 (vale)").arg(v);
    case Tipo::Codigo: {
        static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
        if ((v.size() == f.iDigitos && digitos.match(v).hasMatch()) || (v.isEmpty() && f.valores.contains(v)))
            return {};
        QString exemplo;
        for (const QString& x : f.valores)
            if (!x.isEmpty())
                exemplo = QStringLiteral(" (como %1)").arg(x);
        return QStringLiteral("o valor \"%1\" não é um código de %2 dígitos%3").arg(v).arg(f.iDigitos).arg(exemplo);
    }
    case Tipo::Aliquota:
        if (numero(v) && v.toDouble() <= 100)
            return {};
        return QStringLiteral("o valor \"%1\" não é uma alíquota de 0 a 100 %, com ponto decimal (como %2)").arg(v, f.valores.last());
    case Tipo::Ufs: {
        bool ok = listaUfs(v);
        for (const QString& uf : v.split(QLatin1Char(',')))
            ok = ok && kUfs.contains(uf);
        if (ok)
            return {};
        return QStringLiteral("o valor \"%1\" não é uma lista de UF em maiúsculas separadas por vírgula (como %2)").arg(v, f.valores.last());
    }
    case Tipo::Conhecido:
        if (f.valores.contains(v))
            return {};
        // A rule whose value lists codes (the CRTs it binds) is turned off by "0", as a switch is
        // (EmVigor): the way a shop postpones its start.
        if (v == QLatin1String("0") && std::all_of(f.valores.cbegin(), f.valores.cend(), [](const QString& x) {
                static const QRegularExpression lista(QStringLiteral("^\\d+(,\\d+)+$"));
                return lista.match(x).hasMatch();
            }))
            return {};
        return QStringLiteral("o valor \"%1\" não é um dos que o programa conhece para esta regra (%2)")
            .arg(v, f.valores.join(QStringLiteral(", ")));
    }
    return {};
}

// ---- reading a file -------------------------------------------------------------------------

// The rows of a calendar file. An amendment (embutido given) is checked against the shipped
// rules; a rule with a row that cannot be used takes none of the file's rows.
Leitura le(const QByteArray& bytes, const QString& origem, const Tabela* embutido)
{
    static const QRegularExpression nomeRegra(QStringLiteral("^[a-z0-9_]+(\\.[a-z0-9_]+)+$"));
    Leitura r;
    QSet<QString> comProblema;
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
        const bool conhecida = !embutido ? nomeRegra.match(regra).hasMatch() : embutido->contains(regra);
        auto problema = [&](const QString& porque) {
            r.problemas << Problema{conhecida ? regra : QString(),
                                    QStringLiteral("%1, linha %2 (%3): %4; a linha não foi usada%5.")
                                        .arg(origem).arg(i + 1).arg(l.trimmed(), porque,
                                             conhecida ? QStringLiteral(" e a regra %1 segue as datas do programa").arg(regra)
                                                       : QString())};
            if (conhecida)
                comProblema.insert(regra);
        };
        if (c.size() < 7) {
            problema(QStringLiteral("faltam colunas (regra;documento;de;ate;ambiente;valor;fonte)"));
            continue;
        }
        if (!nomeRegra.match(regra).hasMatch()) {
            problema(QStringLiteral("o nome da regra \"%1\" não é válido (minúsculas separadas por ponto)").arg(regra));
            continue;
        }
        if (!conhecida) {
            problema(QStringLiteral("a regra \"%1\" não está no calendário do programa (as regras e as linhas dele estão "
                                    "em %2)").arg(regra, QDir::toNativeSeparators(Instalacao::Pasta() + QLatin1Char('/') + kCopiaDoPrograma)));
            continue;
        }
        Linha x;
        const QString doc = c[1].trimmed();
        for (const QString& d : kDocumentos)
            if (d.compare(doc, Qt::CaseInsensitive) == 0)
                x.documento = d;
        x.de = dataIso(c[2].trimmed());
        x.ate = dataIso(c[3].trimmed());
        x.ambiente = c[4].trimmed().toUpper();
        x.valor = c[5].trimmed();
        x.fonte = c.mid(6).join(QLatin1Char(';')).trimmed();
        x.origem = QStringLiteral("%1, linha %2").arg(origem).arg(i + 1);
        // The documents the rule serves: those of its shipped rows, any one where a row serves all.
        QStringList docsDaRegra;
        if (embutido)
            for (const Linha& e : embutido->value(regra))
                if (!docsDaRegra.contains(e.documento))
                    docsDaRegra << e.documento;
        if (x.documento.isEmpty())
            problema(QStringLiteral("o documento \"%1\" não é válido (NFe, NFCe, NFSe, SPED, SAT ou *)").arg(doc));
        else if (embutido && x.documento != QLatin1String("*") && !docsDaRegra.contains(QStringLiteral("*"))
                 && !docsDaRegra.contains(x.documento))
            problema(QStringLiteral("a regra %1 não vale para o documento %2 (só para %3)")
                         .arg(regra, x.documento, docsDaRegra.join(QStringLiteral(", "))));
        else if (!x.de.isValid())
            problema(QStringLiteral("a data inicial \"%1\" não é uma data aaaa-mm-dd").arg(c[2].trimmed()));
        else if (!c[3].trimmed().isEmpty() && !x.ate.isValid())
            problema(QStringLiteral("a data final \"%1\" não é uma data aaaa-mm-dd").arg(c[3].trimmed()));
        else if (x.ate.isValid() && x.ate < x.de)
            problema(QStringLiteral("a data final é anterior à inicial"));
        else if (!x.ambiente.isEmpty() && x.ambiente != QLatin1String("P") && x.ambiente != QLatin1String("H"))
            problema(QStringLiteral("o ambiente \"%1\" não é P, H ou vazio").arg(c[4].trimmed()));
        else if (const QString porque = embutido ? valorRecusado(formaDe(regra, embutido->value(regra)), x.valor) : QString();
                 !porque.isEmpty())
            problema(porque);
        else
            r.regras[regra].append(x);
    }
    for (const QString& regra : std::as_const(comProblema))
        r.regras.remove(regra);
    return r;
}

// The amendments of every file, read in order: of two rows of one rule, document and environment
// with the same start, the one read last holds, and the other is told.
Tabela junta(const QList<Leitura>& leituras, QList<Problema>& problemas)
{
    Tabela t;
    for (const Leitura& l : leituras)
        for (auto it = l.regras.cbegin(); it != l.regras.cend(); ++it) {
            QList<Linha>& linhas = t[it.key()];
            for (const Linha& x : it.value()) {
                for (qsizetype k = 0; k < linhas.size(); ++k) {
                    const Linha& y = linhas[k];
                    if (y.documento != x.documento || y.ambiente != x.ambiente || y.de != x.de)
                        continue;
                    problemas << Problema{it.key(),
                                          QStringLiteral("%1 e %2: duas linhas da regra %3 começam em %4 para o documento %5%6; "
                                                         "vale a de %2, a última lida, e a de %1 não foi usada.")
                                              .arg(y.origem, x.origem, it.key(), x.de.toString(Qt::ISODate), x.documento,
                                                   x.ambiente.isEmpty() ? QString() : QStringLiteral(" e o ambiente %1").arg(x.ambiente))};
                    linhas.removeAt(k);
                    break;
                }
                linhas.append(x);
            }
        }
    return t;
}

// ---- the state ------------------------------------------------------------------------------

struct Estado {
    QString pasta, caminho; // the installation folder and its file's path as last looked up
    qint64 iPastaAlterada = -1;
    // The installation file as last read: its path, whether it was there, its size, time and text.
    bool bLido = false, bExistia = false;
    QString caminhoLido;
    qint64 iTamanho = -1, iAlterado = -1;
    QByteArray textoLocal;
    // The shop's amendments as last read, this station's among them.
    IEmendas* fonte = nullptr;
    QString estacao;
    QList<TEmenda> todas;
    QString erroFonte;
    bool bMontar = true;
    Tabela emendas;
    QList<Problema> problemas;
    QSet<QString> jaNoLog;
};

QMutex trava;

Estado& estado()
{
    static Estado e;
    return e;
}

std::optional<Leitura>& substituta()
{
    static std::optional<Leitura> l;
    return l;
}

const Leitura& leituraEmbutida()
{
    static const Leitura l = [] {
        QFile f(kEmbutido);
        f.open(QIODevice::ReadOnly);
        return le(f.readAll(), QStringLiteral("Calendário do programa"), nullptr);
    }();
    return substituta() ? *substituta() : l;
}

const Tabela& embutido() { return leituraEmbutida().regras; }

// Reads the installation's file again when it appeared, changed or went; true when it did.
bool releArquivoLocal(Estado& e)
{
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
        return false;
    e.bLido = true;
    e.bExistia = bExiste;
    e.caminhoLido = caminho;
    e.iTamanho = iTamanho;
    e.iAlterado = iAlteradoArquivo;
    e.textoLocal.clear();
    if (bExiste) {
        QFile f(caminho);
        if (f.open(QIODevice::ReadOnly))
            e.textoLocal = f.readAll();
    }
    return true;
}

// The amendments in force, made again whenever this station's file or the shop's amendments changed.
const Tabela& emendas()
{
    Estado& e = estado();
    if (!releArquivoLocal(e) && !e.bMontar)
        return e.emendas;
    e.bMontar = false;
    e.problemas = leituraEmbutida().problemas;
    QList<Leitura> leituras;
    bool bLocalLido = false;
    const auto leLocal = [&] {
        bLocalLido = true;
        if (!e.bExistia)
            return;
        QFile f(e.caminhoLido);
        if (!e.textoLocal.isEmpty() || f.open(QIODevice::ReadOnly))
            leituras << le(e.textoLocal, e.caminhoLido, &embutido());
        else
            e.problemas << Problema{{}, QStringLiteral("O arquivo %1 não pôde ser lido (%2); valem as datas do programa.")
                                            .arg(e.caminhoLido, f.errorString())};
    };
    // Every station's file in the order they were read, this station's as it is now.
    for (const TEmenda& m : std::as_const(e.todas)) {
        if (e.fonte && m.sEstacao == e.estacao)
            leLocal();
        else
            leituras << le(m.texto, QStringLiteral("Calendario.csv da estação %1 (%2)").arg(m.sEstacao, m.sArquivo), &embutido());
    }
    if (!bLocalLido)
        leLocal();
    for (const Leitura& l : std::as_const(leituras))
        e.problemas << l.problemas;
    if (!e.erroFonte.isEmpty())
        e.problemas << Problema{{}, QStringLiteral("As emendas do calendário das estações da loja não puderam ser lidas no "
                                                   "banco de dados (%1); vale o que foi lido antes.").arg(e.erroFonte)};
    e.emendas = junta(leituras, e.problemas);
    for (const Problema& p : std::as_const(e.problemas)) {
        if (e.jaNoLog.contains(p.texto))
            continue;
        e.jaNoLog.insert(p.texto);
        qWarning("%s", qUtf8Printable(p.texto));
        Instalacao::AcrescentaLogTxt(p.texto);
    }
    return e.emendas;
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

std::optional<Linha> melhorDe(const QList<Linha>& linhas, const QString& documento, const QDate& dia, const QString& ambiente)
{
    std::optional<Linha> melhor;
    for (const Linha& x : linhas)
        if (serve(x, documento, ambiente) && x.de <= dia && (!x.ate.isValid() || dia <= x.ate)
            && (!melhor || preferida(x, *melhor)))
            melhor = x;
    return melhor;
}

std::optional<Linha> emVigor(const QString& regra, const QString& documento, const QDate& dia, const QString& ambiente)
{
    QMutexLocker l(&trava);
    if (!dia.isValid())
        return std::nullopt;
    // An amendment in force that day answers; the shipped rows answer the days none names.
    if (auto m = melhorDe(emendas().value(regra), documento, dia, ambiente))
        return m;
    return melhorDe(embutido().value(regra), documento, dia, ambiente);
}

QList<TVigencia> vigencias(const QString& regra, const QString& documento, const QString& ambiente)
{
    QList<TVigencia> r;
    QList<std::pair<QDate, QDate>> cobertos;
    const QDate kSemFim(9999, 12, 31);
    for (const Linha& x : emendas().value(regra))
        if (serve(x, documento, ambiente)) {
            r << TVigencia{x.valor, x.fonte, x.de, x.ate};
            cobertos << std::pair{x.de, x.ate.isValid() ? x.ate : kSemFim};
        }
    std::sort(cobertos.begin(), cobertos.end());
    for (const Linha& x : embutido().value(regra)) {
        if (!serve(x, documento, ambiente))
            continue;
        // The shipped row's days outside every amendment, piece by piece.
        QDate de = x.de;
        const QDate ate = x.ate.isValid() ? x.ate : kSemFim;
        for (const auto& [cDe, cAte] : std::as_const(cobertos)) {
            if (cAte < de || cDe > ate)
                continue;
            if (cDe > de)
                r << TVigencia{x.valor, x.fonte, de, cDe.addDays(-1)};
            de = cAte == kSemFim ? kSemFim.addDays(1) : cAte.addDays(1);
            if (de > ate)
                break;
        }
        if (de <= ate)
            r << TVigencia{x.valor, x.fonte, de, ate == kSemFim ? QDate() : ate};
    }
    std::stable_sort(r.begin(), r.end(), [](const TVigencia& a, const TVigencia& b) { return a.dDe < b.dDe; });
    return r;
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
    QDate primeiro;
    for (const TVigencia& v : vigencias(regra, documento, ambiente))
        if (v.sValor == valor && (!primeiro.isValid() || v.dDe < primeiro))
            primeiro = v.dDe;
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
    TVigencia v{l->valor, l->fonte, l->de, l->ate};
    // A shipped row holds only on the days around that no amendment names: its days are those.
    QMutexLocker trancado(&trava);
    for (const TVigencia& p : vigencias(regra, documento, ambiente))
        if (p.sValor == v.sValor && p.sFonte == v.sFonte && p.dDe <= dia && (!p.dAte.isValid() || dia <= p.dAte)
            && p.dDe >= v.dDe && (!v.dAte.isValid() || (p.dAte.isValid() && p.dAte <= v.dAte))) {
            v.dDe = p.dDe;
            v.dAte = p.dAte;
            break;
        }
    return v;
}

QList<TVigencia> Vigencias(const QString& regra, const QString& documento, const QString& ambiente)
{
    QMutexLocker l(&trava);
    return vigencias(regra, documento, ambiente);
}

QStringList Problemas()
{
    QMutexLocker l(&trava);
    emendas();
    QStringList r;
    for (const Problema& p : std::as_const(estado().problemas))
        r << p.texto;
    return r;
}

QStringList Problemas(const QStringList& regras)
{
    QMutexLocker l(&trava);
    emendas();
    QStringList r;
    for (const Problema& p : std::as_const(estado().problemas))
        if (p.regra.isEmpty() || std::any_of(regras.cbegin(), regras.cend(), [&](const QString& sRegra) {
                return sRegra.endsWith(QLatin1Char('*')) ? p.regra.startsWith(sRegra.chopped(1)) : p.regra == sRegra;
            }))
            r << p.texto;
    return r;
}

bool AvisaProblemas(IMensagens& msg, const QStringList& regras, const QString& sOnde)
{
    Atualiza();
    const QStringList p = Problemas(regras);
    if (p.isEmpty())
        return true;
    msg.Aviso(QStringLiteral("O calendário tem linhas que %1 não pôde usar; para essas regras valem as datas do programa "
                             "até que sejam corrigidas:\n\n%2")
                  .arg(sOnde, p.join(QLatin1Char('\n'))),
              QStringLiteral("AVISO"));
    return false;
}

void DefineEmendas(IEmendas* fonte)
{
    QMutexLocker l(&trava);
    Estado& e = estado();
    e.fonte = fonte;
    e.estacao = fonte ? fonte->Estacao() : QString();
    e.todas.clear();
    e.erroFonte.clear();
    e.bMontar = true;
}

void Atualiza()
{
    IEmendas* fonte = nullptr;
    QString caminho;
    bool bExiste = false;
    QByteArray texto;
    {
        QMutexLocker l(&trava);
        Estado& e = estado();
        e.bLido = false; // the file is looked at again, whatever its time says
        e.bMontar = true;
        releArquivoLocal(e);
        fonte = e.fonte;
        caminho = e.caminhoLido;
        bExiste = e.bExistia;
        texto = e.textoLocal;
    }
    if (!fonte)
        return;
    // The database is read and written outside the lock: lookups of other threads go on meanwhile.
    QList<TEmenda> todas;
    QString sErro;
    bool ok = fonte->Le(todas, sErro);
    if (ok) {
        const QString estacao = fonte->Estacao();
        const auto propria = std::find_if(todas.cbegin(), todas.cend(), [&](const TEmenda& m) { return m.sEstacao == estacao; });
        const bool guardada = propria != todas.cend();
        const bool mudou = bExiste ? !guardada || propria->texto != texto || propria->sArquivo != caminho : guardada;
        if (mudou) {
            ok = fonte->Guarda(TEmenda{estacao, bExiste ? caminho : QString(), bExiste ? texto : QByteArray()}, sErro)
                 && fonte->Le(todas, sErro);
        }
    }
    QMutexLocker l(&trava);
    Estado& e = estado();
    if (e.fonte != fonte)
        return;
    if (ok)
        e.todas = todas;
    e.erroFonte = ok ? QString() : sErro;
    e.bMontar = true;
}

void DefineCalendarioDoPrograma(const QByteArray& texto)
{
    QMutexLocker l(&trava);
    if (texto.isEmpty())
        substituta().reset();
    else
        substituta() = le(texto, QStringLiteral("Calendário do programa"), nullptr);
    estado().bMontar = true;
}

QString EscreveCopiaDoPrograma()
{
    QFile f(kEmbutido);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray conteudo =
        QByteArray("# Calendário do programa, só para leitura: o programa escreve este arquivo a cada início e não o lê.\n"
                   "# Para emendar uma regra, escreva as linhas dela com as datas novas em Calendario.csv, na mesma pasta:\n"
                   "# cada linha de lá vale nos dias, documento e ambiente que ela diz, e estas valem no resto.\n")
        + f.readAll();
    const QString caminho = Instalacao::Arquivo(kCopiaDoPrograma);
    QFile atual(caminho);
    if (atual.open(QIODevice::ReadOnly) && atual.readAll() == conteudo)
        return caminho;
    atual.close();
    QSaveFile s(caminho);
    if (!s.open(QIODevice::WriteOnly) || s.write(conteudo) != conteudo.size() || !s.commit())
        return {};
    return caminho;
}

} // namespace Calendario
