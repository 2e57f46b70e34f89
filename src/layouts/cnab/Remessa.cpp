#include "layouts/cnab/Remessa.h"

#include <QDate>
#include <QHash>

namespace {

void trocaPrimeiraRemessa(QString& texto, const QString& marca, const QString& valor)
{
    const qsizetype i = texto.indexOf(marca, 0, Qt::CaseInsensitive);
    if (i >= 0)
        texto.replace(i, marca.size(), valor);
}

} // namespace

int Remessa::LarguraNossoNumero(const QString& sBanco)
{
    static const QHash<QString, int> larguras = {
        {QStringLiteral("341"), 8},  {QStringLiteral("001"), 8}, {QStringLiteral("033"), 8},
        {QStringLiteral("748"), 8},  {QStringLiteral("237"), 11}, {QStringLiteral("104"), 11},
        {QStringLiteral("105"), 15}, {QStringLiteral("756"), 7},
    };
    const QString banco = sBanco.trimmed();
    return larguras.value(banco.isEmpty() ? QStringLiteral("341") : banco, 0);
}

QString Remessa::NossoNumero(const QString& sBanco, qint64 valor)
{
    return QString::number(valor).rightJustified(LarguraNossoNumero(sBanco), QLatin1Char('0'));
}

QString Remessa::NossoNumeroEmitido(const QString& sBanco, const QString& sDigitos)
{
    if (sBanco.trimmed() == QStringLiteral("748") && sDigitos.size() == 9)
        return NossoNumero(sBanco, sDigitos.mid(3, 5).toLongLong());
    return {};
}

QString Remessa::NomeDoArquivo(const QString& sPadrao, int iNumRemessa, const QDate& data)
{
    const int mes = data.month();
    const QString mesSicredi = mes <= 9 ? QString::number(mes) : QString(QLatin1Char("OND"[mes - 10]));
    QString r = sPadrao;
    trocaPrimeiraRemessa(r, QStringLiteral("[NUM]"), QString::number(iNumRemessa));
    trocaPrimeiraRemessa(r, QStringLiteral("[DIA]"), data.toString(QStringLiteral("dd")));
    trocaPrimeiraRemessa(r, QStringLiteral("[MES]"), data.toString(QStringLiteral("MM")));
    trocaPrimeiraRemessa(r, QStringLiteral("[MESSICRED]"), mesSicredi);
    trocaPrimeiraRemessa(r, QStringLiteral("[ANO]"), data.toString(QStringLiteral("yy")));
    trocaPrimeiraRemessa(r, QStringLiteral("[ANO4]"), data.toString(QStringLiteral("yyyy")));
    return r;
}
