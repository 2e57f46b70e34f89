#pragma once
// An Itaú CNAB 400 return file as the bank writes it, for the benchmarks that settle slips: the
// header of the agreement's account, one detail a title (its our-number at 63-70, again with the
// wallet at 83-93 and its check digit at 94, and once more at 127-134; the occurrence, the title's
// value, the fee the bank charged and the value credited net of it) and the trailer, whose
// per-wallet fields (18-25 and 26-39 for simple collection) count the titles the bank still holds
// in collection, not those of the file: the file's own count and sum are at 213-220 and 221-234.
#include "layouts/boleto/CalcDigito.h"

#include <QDate>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace bench_retorno {

struct TTituloItau {
    QString sNosso; // the our-number the slip was issued with
    qint64 iValor = 0, iTarifa = 150, iCreditado = 0;
    QDate vencimento;
};

struct TContaItau {
    QString sAgencia = QStringLiteral("0057"), sConta = QStringLiteral("12345"), sDigito = QStringLiteral("7");
    QString sCarteira = QStringLiteral("109"), sCnpj = QStringLiteral("11222333000181");
    QString sNome = QStringLiteral("OFICINA BENCH");
};

inline QString RegistroItau(std::initializer_list<std::pair<int, QString>> campos)
{
    QString l(400, QLatin1Char(' '));
    for (const auto& [pos, texto] : campos)
        l.replace(pos - 1, texto.size(), texto);
    return l;
}

inline QString ZerosItau(qint64 v, int n) { return QString::number(v).rightJustified(n, QLatin1Char('0')); }

// The file's records: iNumero is the file's number, dia the day it is written and credited on,
// iEmCobranca and iValorEmCobranca what the bank still holds in simple collection.
inline QStringList RetornoItau(const TContaItau& c, int iNumero, const QDate& dia, const QList<TTituloItau>& titulos, qint64 iEmCobranca,
                               qint64 iValorEmCobranca)
{
    const QString sDia = dia.toString(QStringLiteral("ddMMyy"));
    const QString sNumero = ZerosItau(iNumero, 5);
    QStringList linhas{RegistroItau({{1, QStringLiteral("02RETORNO01COBRANCA")}, {27, c.sAgencia}, {31, QStringLiteral("00")}, {33, c.sConta},
                                     {38, c.sDigito}, {47, c.sNome}, {77, QStringLiteral("341BANCO ITAU SA")}, {95, sDia},
                                     {101, QStringLiteral("01600BPI")}, {109, sNumero}, {114, sDia}, {395, QStringLiteral("000001")}})};
    qint64 iSoma = 0;
    for (const TTituloItau& t : titulos) {
        iSoma += t.iValor;
        const QString sNosso = t.sNosso.trimmed().rightJustified(8, QLatin1Char('0'));
        const QString sDac = QString::number(TZvCalcDigito::Modulo10(c.sAgencia + c.sConta + c.sCarteira + sNosso));
        linhas << RegistroItau({{1, QStringLiteral("102")}, {4, c.sCnpj}, {18, c.sAgencia}, {22, QStringLiteral("00")}, {24, c.sConta},
                                {29, c.sDigito}, {63, sNosso}, {83, c.sCarteira + sNosso + sDac}, {108, QStringLiteral("I06")}, {111, sDia},
                                {127, sNosso}, {147, t.vencimento.isValid() ? t.vencimento.toString(QStringLiteral("ddMMyy")) : ZerosItau(0, 6)},
                                {153, ZerosItau(t.iValor, 13)}, {166, QStringLiteral("341") + c.sAgencia + QStringLiteral("001")},
                                {176, ZerosItau(t.iTarifa, 13)}, {215, ZerosItau(0, 13)}, {228, ZerosItau(0, 13)}, {241, ZerosItau(0, 13)},
                                {254, ZerosItau(t.iCreditado, 13)}, {267, ZerosItau(0, 13)}, {280, ZerosItau(0, 13)}, {296, sDia},
                                {312, ZerosItau(0, 13)}, {395, ZerosItau(linhas.size() + 1, 6)}});
    }
    linhas << RegistroItau({{1, QStringLiteral("9201341")}, {18, ZerosItau(iEmCobranca, 8)}, {26, ZerosItau(iValorEmCobranca, 14)},
                            {58, ZerosItau(0, 8)}, {66, ZerosItau(0, 14)}, {178, ZerosItau(0, 8)}, {186, ZerosItau(0, 14)},
                            {208, sNumero}, {213, ZerosItau(titulos.size(), 8)}, {221, ZerosItau(iSoma, 14)},
                            {395, ZerosItau(linhas.size() + 1, 6)}});
    return linhas;
}

// The records written as the bank sends them (CR LF after each); false when the file cannot be made.
inline bool GravaRetorno(const QString& sCaminho, const QStringList& linhas)
{
    QFile f(sCaminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    return true;
}

} // namespace bench_retorno
