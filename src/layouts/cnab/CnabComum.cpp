#include "layouts/cnab/Bancos.h"

QString Cnab::Banco3(const TContexto& c) { return QString::number(c.banco()).rightJustified(3, QLatin1Char('0')); }

QList<Cnab::TCampo> Cnab::InicioSegmento(QChar cSegmento, int iSequencia, const TFonte& movimento)
{
    return {
        {1, 3, QStringLiteral("Banco"), TFormato::N, [](const TContexto& c) { return QVariant(Banco3(c)); }},
        K(4, QStringLiteral("0001")),
        K(8, QStringLiteral("3")),
        {9, 5, QStringLiteral("Sequência no lote"), TFormato::N, [iSequencia](const TContexto&) { return QVariant(iSequencia); }},
        K(14, QString(cSegmento)),
        Brancos(15, 1),
        {16, 2, QStringLiteral("Código de movimento"), TFormato::N, movimento},
    };
}

QString Cnab::TipoInscricao(TZvPessoa p) { return p == TZvPessoa::pFisica ? QStringLiteral("1") : QStringLiteral("2"); }

QString Cnab::Cents(const TMoeda& m) { return QString::number(m.Centavos()); }

bool Cnab::Protesta(const TZvTitulo& t)
{
    return t.DataProtesto.isValid() && t.Vencimento.isValid() && t.DataProtesto > t.Vencimento;
}

QStringList Cnab::Maiusculas(QStringList l)
{
    for (QString& r : l)
        r = MaiusculasAscii(r);
    return l;
}

Cnab::TRegistro Cnab::Segmento3(QChar cSeg, const TContexto& c, const TFonte& movimento)
{
    const int seq = 3 * c.iTitulo + (cSeg == QLatin1Char('P') ? 1 : cSeg == QLatin1Char('Q') ? 2 : 3);
    return {QStringLiteral("segmento ") + cSeg, 240, InicioSegmento(cSeg, seq, movimento)};
}
