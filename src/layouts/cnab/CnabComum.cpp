#include "layouts/cnab/Bancos.h"

#define F CNAB_CAMPO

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

QList<Cnab::TCampo> Cnab::Pagador240()
{
    return {F(18, 1, "Tipo de inscrição do pagador", N,
              c.t().Sacado.Pessoa == TZvPessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")),
            F(19, 15, "CNPJ/CPF do pagador", N, Digitos(c.t().Sacado.CNPJCPF)),
            F(34, 40, "Nome do pagador", A, c.t().Sacado.NomeSacado),
            F(74, 40, "Endereço do pagador", A,
              c.t().Sacado.Logradouro + QLatin1Char(' ') + c.t().Sacado.Numero + QLatin1Char(' ') + c.t().Sacado.Complemento),
            F(114, 15, "Bairro do pagador", A, c.t().Sacado.Bairro),
            F(129, 8, "CEP do pagador", N, Digitos(c.t().Sacado.CEP)),
            F(137, 15, "Cidade do pagador", A, c.t().Sacado.Cidade),
            F(152, 2, "UF do pagador", A, c.t().Sacado.UF)};
}
#undef F
