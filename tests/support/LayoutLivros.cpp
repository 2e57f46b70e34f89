#include "support/LayoutLivros.h"

#include "core/Calendario.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPair>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// The EFD ICMS/IPI layout as the authority's tables give it (the shared reference data, read here
// at test time, never the program's copy): one JSON a register, its fields in order, and the
// versions' periods.
QString pastaSpedEfd()
{
    return QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/sped-efd");
}

// The keys of a JSON text's outer object, in the order written (QJsonObject sorts them).
QStringList chavesEmOrdem(const QByteArray& json)
{
    QStringList r;
    int nivel = 0;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '{' || c == '[') {
            ++nivel;
        } else if (c == '}' || c == ']') {
            --nivel;
        } else if (c == '"') {
            qsizetype j = i + 1;
            while (j < json.size() && json[j] != '"')
                j += json[j] == '\\' ? 2 : 1;
            const QByteArray texto = json.mid(i + 1, j - i - 1);
            qsizetype k = j + 1;
            while (k < json.size() && (json[k] == ' ' || json[k] == '\n' || json[k] == '\r' || json[k] == '\t'))
                ++k;
            if (nivel == 1 && k < json.size() && json[k] == ':')
                r << QString::fromUtf8(texto);
            i = j;
        }
    }
    return r;
}

QHash<QString, QList<TCampoEfd>> registrosEfd()
{
    QHash<QString, QList<TCampoEfd>> r;
    const QDir pasta(pastaSpedEfd() + QStringLiteral("/icmsipi-v018"));
    for (const QString& nome : pasta.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile f(pasta.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray json = f.readAll();
        const QJsonObject o = QJsonDocument::fromJson(json).object();
        QList<TCampoEfd>& campos = r[QFileInfo(nome).completeBaseName()];
        for (const QString& chave : chavesEmOrdem(json)) {
            const QJsonObject c = o.value(chave).toObject();
            campos << TCampoEfd{chave, c.value(QStringLiteral("type")).toString(), c.value(QStringLiteral("regex")).toString(),
                                c.value(QStringLiteral("format")).toString(), c.value(QStringLiteral("required")).toBool()};
        }
    }
    return r;
}

struct TVigencia {
    QString sCodigo;
    QDate dIni, dFim; // dFim null: open-ended
};

QList<TVigencia> vigenciasEfd()
{
    QList<TVigencia> r;
    QFile f(pastaSpedEfd() + QStringLiteral("/vigencias.json"));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        const QJsonObject v = it.value().toObject();
        r << TVigencia{it.key(), QDate::fromString(v.value(QStringLiteral("inicio")).toString(), QStringLiteral("ddMMyyyy")),
                       QDate::fromString(v.value(QStringLiteral("fim")).toString(), QStringLiteral("ddMMyyyy"))};
    }
    return r;
}

// Fields the table of 018 holds that came with a later version than some periods': the period of
// an earlier version writes its record without them.
struct TCampoNovo {
    const char* registro;
    const char* campo;
    int iDesde; // the version code that brought it
};
const TCampoNovo kCamposNovos[] = {
    {"0220", "COD_BARRA", 17},
    {"C170", "VL_ABAT_NT", 13},
    {"1010", "IND_GIAF1", 13},
    {"1010", "IND_GIAF3", 13},
    {"1010", "IND_GIAF4", 13},
    {"1010", "IND_REST_RESSARC_COMPL_ICMS", 14},
};
constexpr int kVersaoDaTabela = 18;

// The closing and block-9 records, which the table does not list: the line count, the indicator,
// a record and its count.
int camposDeFechamento(const QString& reg)
{
    if (reg == QLatin1String("9900"))
        return 2;
    if (reg.size() == 4 && (reg.endsWith(QLatin1String("990")) || reg == QLatin1String("9001") ||
                            reg == QLatin1String("9999")))
        return 1;
    return -1;
}

QString registro(const QString& l)
{
    return l.section(QLatin1Char('|'), 1, 1);
}

int anoDoArquivo(const QStringList& linhas, int iAno)
{
    for (const QString& l : linhas)
        if (registro(l) == QLatin1String("0000"))
            return QDate::fromString(l.section(QLatin1Char('|'), 4, 4), QStringLiteral("ddMMyyyy")).year();
    return iAno;
}

QDate inicioDoArquivo(const QStringList& linhas, int iAno)
{
    for (const QString& l : linhas)
        if (registro(l) == QLatin1String("0000"))
            return QDate::fromString(l.section(QLatin1Char('|'), 4, 4), QStringLiteral("ddMMyyyy"));
    return iAno > 0 ? QDate(iAno, 1, 1) : QDate();
}

// The layout's hierarchy as the Guia Prático's tables of each block give it (which the JSON
// tables do not hold): a record and the record it hangs from. A block's opening (x001) hangs from
// the file; a record not listed is checked for nothing but its fields.
struct TPai {
    const char* registro;
    const char* pai;
};
const TPai kPais[] = {
    {"0005", "0001"}, {"0015", "0001"}, {"0100", "0001"}, {"0150", "0001"}, {"0175", "0150"}, {"0190", "0001"},
    {"0200", "0001"}, {"0205", "0200"}, {"0206", "0200"}, {"0210", "0200"}, {"0220", "0200"}, {"0221", "0200"},
    {"0300", "0001"}, {"0305", "0300"}, {"0400", "0001"}, {"0450", "0001"}, {"0460", "0001"}, {"0500", "0001"},
    {"0600", "0001"},
    {"B020", "B001"}, {"B025", "B020"}, {"B030", "B001"}, {"B035", "B030"}, {"B350", "B001"}, {"B420", "B001"},
    {"B440", "B001"}, {"B460", "B001"}, {"B470", "B001"}, {"B500", "B001"}, {"B510", "B500"},
    {"C100", "C001"}, {"C101", "C100"}, {"C105", "C100"}, {"C110", "C100"}, {"C111", "C110"}, {"C112", "C110"},
    {"C113", "C110"}, {"C114", "C110"}, {"C115", "C110"}, {"C116", "C110"}, {"C120", "C100"}, {"C130", "C100"},
    {"C140", "C100"}, {"C141", "C140"}, {"C160", "C100"}, {"C165", "C100"}, {"C170", "C100"}, {"C171", "C170"},
    {"C172", "C170"}, {"C173", "C170"}, {"C174", "C170"}, {"C175", "C170"}, {"C176", "C170"}, {"C177", "C170"},
    {"C178", "C170"}, {"C179", "C170"}, {"C180", "C100"}, {"C185", "C100"}, {"C190", "C100"}, {"C191", "C190"},
    {"C195", "C100"}, {"C197", "C195"},
    {"D100", "D001"}, {"D101", "D100"}, {"D110", "D100"}, {"D190", "D100"}, {"D195", "D100"}, {"D197", "D195"},
    {"E100", "E001"}, {"E110", "E100"}, {"E111", "E110"}, {"E112", "E111"}, {"E113", "E111"}, {"E115", "E110"},
    {"E116", "E110"}, {"E200", "E001"}, {"E210", "E200"}, {"E300", "E001"}, {"E310", "E300"}, {"E311", "E310"},
    {"E312", "E311"}, {"E313", "E311"}, {"E316", "E310"}, {"E500", "E001"}, {"E510", "E500"}, {"E520", "E500"},
    {"G110", "G001"}, {"G125", "G110"}, {"G126", "G125"}, {"G130", "G125"}, {"G140", "G130"},
    {"H005", "H001"}, {"H010", "H005"}, {"H020", "H010"}, {"H030", "H010"},
    {"K010", "K001"}, {"K100", "K001"}, {"K200", "K100"}, {"K210", "K100"}, {"K220", "K100"}, {"K230", "K100"},
    {"K280", "K100"}, {"K300", "K100"},
    {"1010", "1001"}, {"1100", "1001"}, {"1200", "1001"}, {"1300", "1001"}, {"1400", "1001"}, {"1600", "1001"},
    {"1900", "1001"},
    {"9900", "9001"},
};

// The level of a record in the hierarchy: 0000 and 9999 the file's, a block's opening and
// closing 1, each listed record one below its parent; -1 for one not listed.
int nivelEfd(const QString& reg)
{
    static const QHash<QString, QString> pais = [] {
        QHash<QString, QString> r;
        for (const TPai& p : kPais)
            r.insert(QString::fromLatin1(p.registro), QString::fromLatin1(p.pai));
        return r;
    }();
    if (reg == QLatin1String("0000") || reg == QLatin1String("9999"))
        return 0;
    if (reg.size() == 4 && (reg.endsWith(QLatin1String("001")) || reg.endsWith(QLatin1String("990"))))
        return 1;
    const auto it = pais.constFind(reg);
    if (it == pais.constEnd())
        return -1;
    const int n = nivelEfd(*it);
    return n < 0 ? -1 : n + 1;
}

QString paiEfd(const QString& reg)
{
    for (const TPai& p : kPais)
        if (reg == QLatin1String(p.registro))
            return QString::fromLatin1(p.pai);
    return QString();
}

// A "15v2" value in hundredths (or a "15v6" one in millionths, iCasas 6).
qint64 decimaisEfd(const QString& v, int iCasas = 2)
{
    const QString inteiro = v.section(QLatin1Char(','), 0, 0);
    QString dec = v.section(QLatin1Char(','), 1, 1).left(iCasas);
    while (dec.size() < iCasas)
        dec += QLatin1Char('0');
    qint64 escala = 1;
    for (int k = 0; k < iCasas; ++k)
        escala *= 10;
    const bool negativo = inteiro.startsWith(QLatin1Char('-'));
    const qint64 r = inteiro.mid(negativo ? 1 : 0).toLongLong() * escala + dec.toLongLong();
    return negativo ? -r : r;
}

QString campoEfd(const QString& l, int n) // n as the layout numbers fields: 01 is REG
{
    return l.section(QLatin1Char('|'), n, n);
}

} // namespace

QStringList FalhasEstruturaSped(const QStringList& linhas, int iVersao)
{
    QStringList r;
    QStringList regs;
    for (const QString& l : linhas)
        regs << l.section(QLatin1Char('|'), 1, 1);
    const bool bInteiro = regs.contains(QStringLiteral("0000"));
    const bool bCompleto = bInteiro && !regs.isEmpty() && regs.last() == QLatin1String("9999");

    // Each listed record below its parent: the nearest line above it of a higher level is its parent.
    for (int i = 0; i < regs.size(); ++i) {
        const int n = nivelEfd(regs[i]);
        if (n < 2)
            continue;
        int k = i - 1;
        while (k >= 0 && nivelEfd(regs[k]) >= n)
            --k;
        if (k < 0 || regs[k] != paiEfd(regs[i]))
            r << QStringLiteral("line %1: %2 is not under a %3 (it follows %4)")
                     .arg(i + 1)
                     .arg(regs[i], paiEfd(regs[i]), k < 0 ? QStringLiteral("nothing") : regs[k]);
    }

    // The blocks: each opened and closed, in the layout's order, its indicator saying whether it
    // holds data; a whole file has every block of its layout (B from 013 on).
    QStringList ordem{QStringLiteral("0"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"),
                      QStringLiteral("G"), QStringLiteral("H"), QStringLiteral("K"), QStringLiteral("1"),
                      QStringLiteral("9")};
    if (iVersao >= 13)
        ordem.insert(1, QStringLiteral("B"));
    QStringList vistos;
    for (int i = 0; i < regs.size(); ++i) {
        const QString bloco = regs[i].left(1);
        if (vistos.isEmpty() || vistos.last() != bloco) {
            if (vistos.contains(bloco))
                r << QStringLiteral("block %1 comes back at line %2").arg(bloco).arg(i + 1);
            vistos << bloco;
            const QString abertura = bloco == QLatin1String("0") ? QStringLiteral("0001") : bloco + QStringLiteral("001");
            const int iAbre = bloco == QLatin1String("0") && regs[i] == QLatin1String("0000") ? i + 1 : i;
            if (iAbre >= regs.size() || regs[iAbre] != abertura) {
                r << QStringLiteral("block %1 does not open with %2").arg(bloco, abertura);
                continue;
            }
            int fim = iAbre;
            while (fim + 1 < regs.size() && regs[fim + 1].left(1) == bloco)
                ++fim;
            const QString fecho = bloco + QStringLiteral("990");
            const int iFecha = bloco == QLatin1String("9") ? fim - 1 : fim; // 9999 closes the file after 9990
            if (iFecha <= iAbre || regs[iFecha] != fecho)
                r << QStringLiteral("block %1 does not close with %2").arg(bloco, fecho);
            const bool dados = iFecha - iAbre > 1;
            const QString ind = campoEfd(linhas[iAbre], 2);
            if (ind != (dados ? QLatin1String("0") : QLatin1String("1")))
                r << QStringLiteral("%1 says IND_MOV %2, the block %3").arg(abertura, ind, dados ? QStringLiteral("holds data")
                                                                                                  : QStringLiteral("is empty"));
        }
    }
    int pos = -1;
    for (const QString& b : vistos) {
        const int p = static_cast<int>(ordem.indexOf(b));
        if (p < 0)
            r << QStringLiteral("block %1 is not in layout %2").arg(b).arg(iVersao, 3, 10, QLatin1Char('0'));
        else if (p < pos)
            r << QStringLiteral("block %1 is out of the layout's order").arg(b);
        pos = std::max(pos, p);
    }
    if (bCompleto)
        for (const QString& b : ordem)
            if (!vistos.contains(b))
                r << QStringLiteral("the file has no block %1").arg(b);

    // Items and units: every item of every record has its 0200, every unit its 0190, and a
    // record's unit other than the item's stock unit its 0220 under that 0200.
    if (bInteiro) {
        QSet<QString> unidades;
        QHash<QString, QString> unidadeDoItem;
        QHash<QString, QSet<QString>> conversoes;
        QString item;
        for (int i = 0; i < regs.size(); ++i) {
            if (regs[i] == QLatin1String("0190")) {
                unidades.insert(campoEfd(linhas[i], 2));
            } else if (regs[i] == QLatin1String("0200")) {
                item = campoEfd(linhas[i], 2);
                unidadeDoItem.insert(item, campoEfd(linhas[i], 6));
            } else if (regs[i] == QLatin1String("0220")) {
                if (conversoes[item].contains(campoEfd(linhas[i], 2)))
                    r << QStringLiteral("line %1: item %2 has a second 0220 of unit %3").arg(i + 1).arg(item, campoEfd(linhas[i], 2));
                conversoes[item].insert(campoEfd(linhas[i], 2));
                if (decimaisEfd(campoEfd(linhas[i], 3), 6) <= 0)
                    r << QStringLiteral("line %1: 0220 of item %2 has no factor").arg(i + 1).arg(item);
            }
        }
        const auto unidade = [&](int i, const QString& u) {
            if (!u.isEmpty() && !unidades.contains(u))
                r << QStringLiteral("line %1: %2's unit %3 has no 0190").arg(i + 1).arg(regs[i], u);
        };
        for (int i = 0; i < regs.size(); ++i) {
            const QString& reg = regs[i];
            if (reg == QLatin1String("0200"))
                unidade(i, campoEfd(linhas[i], 6));
            else if (reg == QLatin1String("0220"))
                unidade(i, campoEfd(linhas[i], 2));
            int iCampoItem = 0, iCampoUnidade = 0;
            if (reg == QLatin1String("C170"))
                iCampoItem = 3, iCampoUnidade = 6;
            else if (reg == QLatin1String("H010"))
                iCampoItem = 2, iCampoUnidade = 3;
            else if (reg == QLatin1String("K200") || reg == QLatin1String("C425"))
                iCampoItem = 3;
            if (iCampoItem == 0)
                continue;
            const QString cod = campoEfd(linhas[i], iCampoItem);
            if (!unidadeDoItem.contains(cod)) {
                r << QStringLiteral("line %1: %2's item %3 has no 0200").arg(i + 1).arg(reg, cod);
                continue;
            }
            if (iCampoUnidade == 0)
                continue;
            const QString u = campoEfd(linhas[i], iCampoUnidade);
            unidade(i, u);
            if (!u.isEmpty() && u != unidadeDoItem.value(cod) && !conversoes.value(cod).contains(u))
                r << QStringLiteral("line %1: %2 gives item %3 in %4, its 0200 in %5, and no 0220 converts it")
                         .arg(i + 1)
                         .arg(reg, cod, u, unidadeDoItem.value(cod));
        }
    }

    // The inventory: H005's value is the sum of its lines' values; lines only with a value; an
    // H020 under each line where the motive (02 to 05) asks for one, and none elsewhere.
    for (int i = 0; i < regs.size(); ++i) {
        if (regs[i] != QLatin1String("H005"))
            continue;
        const qint64 vInv = decimaisEfd(campoEfd(linhas[i], 3));
        const QString motivo = campoEfd(linhas[i], 4);
        const bool pedeH020 = vInv > 0 && motivo >= QLatin1String("02") && motivo <= QLatin1String("05");
        qint64 soma = 0;
        int n010 = 0;
        for (int k = i + 1; k < regs.size() && regs[k] != QLatin1String("H005") && regs[k] != QLatin1String("H990"); ++k) {
            if (regs[k] == QLatin1String("H010")) {
                ++n010;
                soma += decimaisEfd(campoEfd(linhas[k], 6));
                const bool temH020 = k + 1 < regs.size() && regs[k + 1] == QLatin1String("H020");
                if (pedeH020 && !temH020)
                    r << QStringLiteral("line %1: H010 without the H020 motive %2 asks for").arg(k + 1).arg(motivo);
                if (!pedeH020 && temH020)
                    r << QStringLiteral("line %1: H020 under motive %2, which asks for none").arg(k + 2).arg(motivo);
            }
        }
        if (soma != vInv)
            r << QStringLiteral("line %1: H005's VL_INV %2 is not the sum of its H010's VL_ITEM (%3,%4)")
                     .arg(i + 1)
                     .arg(campoEfd(linhas[i], 3))
                     .arg(soma / 100)
                     .arg(soma % 100, 2, 10, QLatin1Char('0'));
        if (vInv == 0 && n010 > 0)
            r << QStringLiteral("line %1: H005 of value zero with H010 lines").arg(i + 1);
    }
    return r;
}

const QHash<QString, QList<TCampoEfd>>& RegistrosEfd()
{
    static const QHash<QString, QList<TCampoEfd>> r = registrosEfd();
    return r;
}

QString CodigoVersaoEfd(const QDate& dIni)
{
    static const QList<TVigencia> vigencias = vigenciasEfd();
    for (const TVigencia& v : vigencias) {
        if (dIni < v.dIni || !v.dFim.isValid())
            continue;
        if (v.dFim.isValid() && dIni <= v.dFim)
            return v.sCodigo;
    }
    // The versions after the table's open-ended last one (017): as the calendar of what is in force
    // holds the published ones, none for a period whose layout is not published.
    return Calendario::Valor(QStringLiteral("sped.efd.leiaute"), QStringLiteral("SPED"), dIni);
}

QList<TCampoEfd> CamposEfd(const QString& sRegistro, int iVersao, bool* bPiso)
{
    if (bPiso)
        *bPiso = iVersao > kVersaoDaTabela;
    QList<TCampoEfd> r = RegistrosEfd().value(sRegistro);
    r.removeIf([&](const TCampoEfd& c) {
        for (const TCampoNovo& n : kCamposNovos)
            if (sRegistro == QLatin1String(n.registro) && c.sNome == QLatin1String(n.campo) && iVersao < n.iDesde)
                return true;
        return false;
    });
    return r;
}

QStringList FalhasLayoutSped(const QStringList& linhas, int iAno)
{
    QStringList r;
    if (RegistrosEfd().isEmpty())
        return {QStringLiteral("the EFD layout tables of %1 were not read").arg(pastaSpedEfd())};
    iAno = anoDoArquivo(linhas, iAno);
    if (iAno <= 0)
        return {QStringLiteral("no period: the lines have no 0000 with its DT_INI and no year was given")};
    const QString sCodigo = CodigoVersaoEfd(inicioDoArquivo(linhas, iAno));
    if (sCodigo.isEmpty())
        return {QStringLiteral("the versions' periods give no layout for %1").arg(iAno)};
    const int iVersao = sCodigo.toInt();
    QHash<QString, int> porRegistro, porBloco;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& l = linhas[i];
        if (!l.startsWith(QLatin1Char('|')) || !l.endsWith(QLatin1Char('|'))) {
            r << QStringLiteral("line %1 is not between bars: %2").arg(i + 1).arg(l);
            continue;
        }
        const QString reg = registro(l);
        const int n = static_cast<int>(l.count(QLatin1Char('|'))) - 2; // fields after REG
        bool bPiso = false;
        const int esperado = RegistrosEfd().contains(reg) ? static_cast<int>(CamposEfd(reg, iVersao, &bPiso).size())
                                                          : camposDeFechamento(reg);
        if (esperado < 0)
            r << QStringLiteral("line %1: record %2 is not in the layout").arg(i + 1).arg(reg);
        else if (bPiso ? n < esperado : n != esperado)
            r << QStringLiteral("line %1: record %2 has %3 fields after REG, not the %4 of layout %5")
                     .arg(i + 1)
                     .arg(reg)
                     .arg(n)
                     .arg(esperado)
                     .arg(sCodigo);
        if (reg == QLatin1String("0000") && l.section(QLatin1Char('|'), 2, 2) != sCodigo)
            r << QStringLiteral("0000 says layout %1, the period's is %2").arg(l.section(QLatin1Char('|'), 2, 2), sCodigo);
        ++porRegistro[reg];
        ++porBloco[reg.left(1)];
    }
    for (const QString& l : linhas) {
        const QString reg = registro(l);
        const QString valor = l.section(QLatin1Char('|'), 2, 2);
        if (reg.endsWith(QLatin1String("990")) && reg != QLatin1String("9990") && reg.size() == 4) {
            if (valor.toInt() != porBloco.value(reg.left(1)))
                r << QStringLiteral("%1 says %2 lines, the block has %3").arg(reg, valor).arg(porBloco.value(reg.left(1)));
        } else if (reg == QLatin1String("9990")) {
            if (valor.toInt() != porBloco.value(QStringLiteral("9")))
                r << QStringLiteral("9990 says %1 lines, block 9 has %2").arg(valor).arg(porBloco.value(QStringLiteral("9")));
        } else if (reg == QLatin1String("9900")) {
            const QString cont = l.section(QLatin1Char('|'), 3, 3);
            if (cont.toInt() != porRegistro.value(valor))
                r << QStringLiteral("9900 of %1 says %2, the file has %3").arg(valor, cont).arg(porRegistro.value(valor));
        } else if (reg == QLatin1String("9999")) {
            if (valor.toInt() != linhas.size())
                r << QStringLiteral("9999 says %1 lines, the file has %2").arg(valor).arg(linhas.size());
        }
    }
    r << FalhasEstruturaSped(linhas, iVersao);
    // Every code of the file has its 9900 when block 9 is there.
    if (porRegistro.contains(QStringLiteral("9001")))
        for (auto it = porRegistro.constBegin(); it != porRegistro.constEnd(); ++it) {
            bool achou = false;
            for (const QString& l : linhas)
                if (registro(l) == QLatin1String("9900") && l.section(QLatin1Char('|'), 2, 2) == it.key())
                    achou = true;
            if (!achou)
                r << QStringLiteral("record %1 has no 9900").arg(it.key());
        }
    return r;
}

namespace {

// One value against its field of the table: numbers with decimals as "15v2" gives them (digits in
// all, decimals at most, the comma as separator), the rest by the table's pattern.
QString falhaDoCampo(const TCampoEfd& c, const QString& v)
{
    if (v.isEmpty())
        return c.bObrigatorio ? QStringLiteral("is required and empty") : QString();
    static const QRegularExpression formato(QStringLiteral("^(\\d+)v(\\d+)$"));
    if (const QRegularExpressionMatch m = formato.match(c.sFormato); m.hasMatch()) {
        static const QRegularExpression numero(QStringLiteral("^\\d+(,(\\d+))?$"));
        const QRegularExpressionMatch n = numero.match(v);
        if (!n.hasMatch())
            return QStringLiteral("\"%1\" is no number with a decimal comma").arg(v);
        if (n.captured(2).size() > m.captured(2).toInt() || v.size() - (n.captured(1).isEmpty() ? 0 : 1) > m.captured(1).toInt())
            return QStringLiteral("\"%1\" does not fit %2").arg(v, c.sFormato);
        return QString();
    }
    if (c.sRegex == QLatin1String("email")) {
        static const QRegularExpression email(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
        return email.match(v).hasMatch() ? QString() : QStringLiteral("\"%1\" is no e-mail address").arg(v);
    }
    const QRegularExpression padrao(c.sRegex);
    if (!padrao.isValid())
        return QStringLiteral("the table's pattern %1 does not compile").arg(c.sRegex);
    return padrao.match(v).hasMatch() ? QString() : QStringLiteral("\"%1\" does not match %2").arg(v, c.sRegex);
}

// The alphanumeric CNPJ of July 2026 (the calendar's cnpj.alfanumerico), which the table of 018
// predates: from a period of that month on, a field of a CNPJ takes capitals in the CNPJ's first
// twelve places, and a field of an access key in the issuer's places 7 to 20 (the table's digits
// stay for every other place and for an earlier period).
TCampoEfd comCnpjAlfanumerico(TCampoEfd c, const QDate& dIni)
{
    if (!Calendario::EmVigor(QStringLiteral("cnpj.alfanumerico"), QStringLiteral("SPED"), dIni))
        return c;
    const QString nome = c.sNome.toUpper();
    if (nome.contains(QLatin1String("CNPJ")))
        c.sRegex.replace(QLatin1String("[0-9]{14}"), QLatin1String("[0-9A-Z]{12}[0-9]{2}"));
    else if (nome.startsWith(QLatin1String("CHV_")) && nome != QLatin1String("CHV_COD_DIG"))
        c.sRegex.replace(QLatin1String("[0-9]{44}"), QLatin1String("[0-9]{6}[0-9A-Z]{14}[0-9]{24}"))
            .replace(QLatin1String("\\d{44}"), QLatin1String("[0-9]{6}[0-9A-Z]{14}[0-9]{24}"));
    return c;
}

} // namespace

QStringList FalhasCamposSped(const QStringList& linhas, int iAno)
{
    QStringList r = FalhasLayoutSped(linhas, iAno);
    if (!r.isEmpty())
        return r;
    const QDate dIni = inicioDoArquivo(linhas, anoDoArquivo(linhas, iAno));
    const int iVersao = CodigoVersaoEfd(dIni).toInt();
    for (int i = 0; i < linhas.size(); ++i) {
        const QString reg = registro(linhas[i]);
        if (!RegistrosEfd().contains(reg))
            continue;
        const QStringList valores = linhas[i].split(QLatin1Char('|')).mid(2);
        const QList<TCampoEfd> campos = CamposEfd(reg, iVersao);
        for (qsizetype k = 0; k < campos.size() && k < valores.size(); ++k)
            if (const QString falha = falhaDoCampo(comCnpjAlfanumerico(campos[k], dIni), valores[k]); !falha.isEmpty())
                r << QStringLiteral("line %1: %2 field %3 (%4): %5").arg(i + 1).arg(reg).arg(k + 2).arg(campos[k].sNome, falha);
    }
    return r;
}

namespace {

struct TCampoSintegra {
    QString sNome;
    int iIni = 0, iTam = 0;
    char cTipo = 'X';
};

QHash<QString, QList<TCampoSintegra>> camposSintegra()
{
    QHash<QString, QList<TCampoSintegra>> r;
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/livros/sintegra_registros.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QList<QByteArray> p = l.trimmed().split(' ');
        if (p.size() == 5 && !l.startsWith('#'))
            r[QString::fromLatin1(p[0])] << TCampoSintegra{QString::fromLatin1(p[1]), p[2].toInt(), p[3].toInt(), p[4].at(0)};
    }
    return r;
}

bool soDigitos(const QString& s)
{
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

QStringList FalhasLayoutSintegra(const QStringList& linhas)
{
    static const QHash<QString, QList<TCampoSintegra>> tabela = camposSintegra();
    QStringList r;
    if (tabela.isEmpty())
        return {QStringLiteral("the SINTEGRA table of tests/fixtures/livros was not read")};
    QHash<QString, int> porTipo;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& l = linhas[i];
        const QString tipo = l.left(2);
        ++porTipo[tipo];
        if (l.size() != 126)
            r << QStringLiteral("line %1 (%2) has %3 characters").arg(i + 1).arg(tipo).arg(l.size());
        if (tipo == QLatin1String("90")) {
            if (!l.endsWith(QLatin1Char('1')))
                r << QStringLiteral("record 90 does not end with 1");
            continue;
        }
        if (!tabela.contains(tipo)) {
            r << QStringLiteral("line %1: record %2 is not in the table").arg(i + 1).arg(tipo);
            continue;
        }
        int fim = 0;
        for (const TCampoSintegra& c : tabela.value(tipo)) {
            const QString v = l.mid(c.iIni - 1, c.iTam);
            fim = c.iIni + c.iTam - 1;
            const bool ok = c.cTipo == 'N'   ? soDigitos(v)
                            : c.cTipo == 'D' ? QDate::fromString(v, QStringLiteral("yyyyMMdd")).isValid()
                            : c.cTipo == 'F' ? v == tipo
                                             : v == v.toUpper();
            if (!ok)
                r << QStringLiteral("line %1: record %2 field %3 is \"%4\"").arg(i + 1).arg(tipo, c.sNome, v);
        }
        if (fim != 126)
            r << QStringLiteral("record %1's fields end at %2").arg(tipo).arg(fim);
    }
    for (const QString& l : linhas) {
        if (!l.startsWith(QLatin1String("90")))
            continue;
        // After the CNPJ and IE: pairs of type and count of eight digits, up to "99".
        QString resto = l.mid(30);
        while (resto.size() >= 10 && resto.left(2) != QLatin1String("  ")) {
            const QString tipo = resto.left(2);
            const int n = resto.mid(2, 8).toInt();
            const int esperado = tipo == QLatin1String("99") ? static_cast<int>(linhas.size()) : porTipo.value(tipo);
            if (n != esperado)
                r << QStringLiteral("record 90 counts %1 of type %2, the file has %3").arg(n).arg(tipo).arg(esperado);
            if (tipo == QLatin1String("99"))
                break;
            resto = resto.mid(10);
        }
    }
    return r;
}
