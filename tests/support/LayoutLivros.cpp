#include "support/LayoutLivros.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QPair>

namespace {

// Each record's field counts by the first year each holds from, in year order.
using TCamposPorAno = QList<QPair<int, int>>;

QHash<QString, TCamposPorAno> camposSped()
{
    QHash<QString, TCamposPorAno> r;
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/livros/sped_registros.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QList<QByteArray> p = l.trimmed().split(' ');
        if (p.size() < 2 || l.startsWith('#'))
            continue;
        TCamposPorAno anos;
        for (qsizetype i = 1; i < p.size(); ++i) {
            const QList<QByteArray> par = p[i].split(':');
            if (par.size() == 1)
                anos.append({0, par[0].toInt()});
            else
                anos.append({par[0].toInt(), par[1].toInt()});
        }
        r.insert(QString::fromLatin1(p[0]), anos);
    }
    return r;
}

int camposNoAno(const TCamposPorAno& anos, int iAno)
{
    int n = anos.value(0).second;
    for (const auto& [desde, campos] : anos)
        if (iAno >= desde)
            n = campos;
    return n;
}

QString registro(const QString& l)
{
    return l.section(QLatin1Char('|'), 1, 1);
}

} // namespace

QStringList FalhasLayoutSped(const QStringList& linhas, int iAno)
{
    static const QHash<QString, TCamposPorAno> tabela = camposSped();
    QStringList r;
    if (tabela.isEmpty())
        return {QStringLiteral("the record table of tests/fixtures/livros was not read")};
    for (const QString& l : linhas)
        if (registro(l) == QLatin1String("0000"))
            iAno = QDate::fromString(l.section(QLatin1Char('|'), 4, 4), QStringLiteral("ddMMyyyy")).year();
    if (iAno <= 0)
        return {QStringLiteral("no period: the lines have no 0000 with its DT_INI and no year was given")};
    QHash<QString, int> campos;
    for (auto it = tabela.constBegin(); it != tabela.constEnd(); ++it)
        campos.insert(it.key(), camposNoAno(it.value(), iAno));
    QHash<QString, int> porRegistro, porBloco;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& l = linhas[i];
        if (!l.startsWith(QLatin1Char('|')) || !l.endsWith(QLatin1Char('|'))) {
            r << QStringLiteral("line %1 is not between bars: %2").arg(i + 1).arg(l);
            continue;
        }
        const QString reg = registro(l);
        const int n = static_cast<int>(l.count(QLatin1Char('|'))) - 1;
        if (!campos.contains(reg))
            r << QStringLiteral("line %1: record %2 is not in the table").arg(i + 1).arg(reg);
        else if (campos.value(reg) != n)
            r << QStringLiteral("line %1: record %2 has %3 fields, not the %4 of the %5 layout")
                     .arg(i + 1)
                     .arg(reg)
                     .arg(n)
                     .arg(campos.value(reg))
                     .arg(iAno);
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
