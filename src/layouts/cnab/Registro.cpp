#include "layouts/cnab/Registro.h"

#include "core/Texto.h"
#include "core/Utf8.h"

#include <algorithm>
#include <stdexcept>

namespace cnab_registro {

[[noreturn]] void naoCabe(const Cnab::TRegistro& r, const Cnab::TCampo& c, const QString& v)
{
    throw TErroBoleto(s("O valor \"%1\" não cabe no campo \"%2\" (%3 posições, %4 a %5) do registro %6.")
                          .arg(v, c.nome, QString::number(c.tam), QString::number(c.ini),
                               QString::number(c.ini + c.tam - 1), r.nome));
}

[[noreturn]] void naoNumero(const Cnab::TRegistro& r, const Cnab::TCampo& c, const QString& v)
{
    throw TErroBoleto(s("O valor \"%1\" do campo \"%2\" (posições %3 a %4) do registro %5 não é um número.")
                          .arg(v, c.nome, QString::number(c.ini), QString::number(c.ini + c.tam - 1), r.nome));
}

QString texto(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("ddMMyyyy"));
    return v.toString();
}

// A numeric CPF/CNPJ field given an alphanumeric CNPJ: the bank's layout cannot carry it. What
// the shop can do instead: the layouts whose fields take the letters (NL), or the bank's own
// channel, which registers the slip without a file.
[[noreturn]] void cnpjComLetras(const Cnab::TRegistro& r, const Cnab::TCampo& c, const QString& v, const Cnab::TContexto& ctx)
{
    const bool b400 = ctx.boleto.LayoutRemessa == TZvLayoutRemessa::c400;
    throw Cnab::TErroCnpjComLetras(
        s("O leiaute do %1 não aceita CNPJ com letras: o campo \"%2\" (posições %3 a %4) do registro %5 do CNAB %6 é só "
          "numérico, e o CNPJ %7 tem letras. Um boleto registrado deste CNPJ não pode ir na remessa deste banco. Use um "
          "convênio cujo leiaute aceite o CNPJ alfanumérico (Sicredi CNAB 240), "
          "registre o boleto pelo canal do próprio banco (internet banking ou API de cobrança) ou receba por outro meio.")
            .arg(ctx.boleto.Banco.Nome(), c.nome, QString::number(c.ini), QString::number(c.ini + c.tam - 1), r.nome,
                 b400 ? QStringLiteral("400") : QStringLiteral("240"), Texto::ColocaMascaraCPFCNPJ(v)));
}

bool campoCnpj(const Cnab::TCampo& c) { return c.nome.startsWith(QStringLiteral("CNPJ/CPF")); }

} // namespace cnab_registro

Cnab::TCampo Cnab::K(int ini, const QString& sTexto)
{
    return {ini, int(sTexto.size()), sTexto, TFormato::A, [sTexto](const TContexto&) { return QVariant(sTexto); }};
}

Cnab::TCampo Cnab::Brancos(int ini, int tam)
{
    return {ini, tam, s("brancos"), TFormato::A, [](const TContexto&) { return QVariant(QString()); }};
}

Cnab::TCampo Cnab::Zeros(int ini, int tam)
{
    return {ini, tam, s("zeros"), TFormato::N, [](const TContexto&) { return QVariant(QStringLiteral("0")); }};
}

Cnab::TRegistro Cnab::ComLacunas(const QString& sNome, int iLargura, QList<TCampo> campos)
{
    std::stable_sort(campos.begin(), campos.end(), [](const TCampo& a, const TCampo& b) { return a.ini < b.ini; });
    TRegistro r{sNome, iLargura, {}};
    int prox = 1;
    for (TCampo& c : campos) {
        if (c.ini > prox)
            r.campos << Brancos(prox, c.ini - prox);
        prox = c.ini + c.tam;
        r.campos << std::move(c);
    }
    if (prox <= iLargura)
        r.campos << Brancos(prox, iLargura - prox + 1);
    Confere(r);
    return r;
}

void Cnab::Confere(const TRegistro& r)
{
    int prox = 1;
    for (const TCampo& c : r.campos) {
        if (c.ini != prox || c.tam < 1)
            throw std::logic_error(QStringLiteral("record %1: field \"%2\" at %3, expected %4")
                                       .arg(r.nome, c.nome, QString::number(c.ini), QString::number(prox))
                                       .toStdString());
        prox += c.tam;
    }
    if (prox != r.largura + 1)
        throw std::logic_error(QStringLiteral("record %1 ends at %2, not %3")
                                   .arg(r.nome, QString::number(prox - 1), QString::number(r.largura))
                                   .toStdString());
}

QString Cnab::Monta(const TRegistro& r, const TContexto& ctx)
{
    Confere(r);
    QString linha;
    linha.reserve(r.largura);
    for (const TCampo& c : r.campos) {
        const QVariant bruto = c.fonte ? c.fonte(ctx) : QVariant();
        QString v;
        switch (c.formato) {
        case TFormato::N:
        case TFormato::NL: {
            v = cnab_registro::texto(bruto).trimmed();
            const bool bEnsaio = ctx.bEnsaioCnpj && !cnab_registro::campoCnpj(c);
            if (std::any_of(v.cbegin(), v.cend(), [](QChar x) { return x.unicode() < '0' || x.unicode() > '9'; })) {
                const bool bCnpjLetras = cnab_registro::campoCnpj(c) && v.size() == 14 && v == Texto::SoCaracteresCnpj(v);
                if (bCnpjLetras && c.formato == TFormato::N)
                    cnab_registro::cnpjComLetras(r, c, v, ctx);
                if (!bCnpjLetras && !bEnsaio)
                    cnab_registro::naoNumero(r, c, v);
                if (!bCnpjLetras)
                    v.clear();
            }
            QString sem = v;
            while (sem.size() > c.tam && sem.startsWith(QLatin1Char('0')))
                sem.remove(0, 1);
            if (sem.size() > c.tam && !bEnsaio)
                cnab_registro::naoCabe(r, c, v);
            v = sem.right(c.tam).rightJustified(c.tam, QLatin1Char('0'));
            break;
        }
        case TFormato::A:
        case TFormato::E:
            v = TextoRemessa(cnab_registro::texto(bruto), c.formato == TFormato::E).leftJustified(c.tam, QLatin1Char(' '), true);
            break;
        case TFormato::NR:
            v = TextoRemessa(cnab_registro::texto(bruto));
            if (v.size() > c.tam && !ctx.bEnsaioCnpj)
                cnab_registro::naoCabe(r, c, v);
            v = v.leftJustified(c.tam, QLatin1Char('0'), true);
            break;
        case TFormato::AL:
            v = TextoRemessa(cnab_registro::texto(bruto));
            if (v.size() > c.tam && !ctx.bEnsaioCnpj)
                cnab_registro::naoCabe(r, c, v);
            v = v.rightJustified(c.tam, QLatin1Char(' '), true);
            break;
        case TFormato::D8:
        case TFormato::D6:
        case TFormato::A8: {
            const QDate d = bruto.toDate();
            const bool b8 = c.formato != TFormato::D6;
            v = d.isValid() ? d.toString(FormatoData(c.formato)) : QString(b8 ? 8 : 6, QLatin1Char('0'));
            if (v.size() != c.tam && !ctx.bEnsaioCnpj)
                cnab_registro::naoCabe(r, c, v);
            v = v.leftJustified(c.tam, QLatin1Char('0'), true);
            break;
        }
        }
        v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        linha += v;
    }
    return linha;
}

QHash<QString, QString> Cnab::Le(const TRegistro& r, const QString& sLinha)
{
    QHash<QString, QString> h;
    for (const TCampo& c : r.campos) {
        const QString v = sLinha.mid(c.ini - 1, c.tam);
        h.insert(QStringLiteral("%1-%2").arg(c.ini).arg(c.ini + c.tam - 1), v);
        h.insert(c.nome, v);
    }
    return h;
}

bool Cnab::EData(TFormato f) { return f == TFormato::D8 || f == TFormato::D6 || f == TFormato::A8; }

QString Cnab::FormatoData(TFormato f)
{
    switch (f) {
    case TFormato::D6: return QStringLiteral("ddMMyy");
    case TFormato::A8: return QStringLiteral("yyyyMMdd");
    case TFormato::D8: return QStringLiteral("ddMMyyyy");
    default: return {};
    }
}

QString Cnab::Digitos(const QString& t)
{
    QString r;
    for (const QChar c : t)
        if (c.unicode() >= '0' && c.unicode() <= '9')
            r += c;
    return r;
}

QString Cnab::Inscricao(const QString& sCnpjCpf)
{
    // a text with letters keeps them (a wrong alphanumeric CNPJ is refused by its field, never
    // sent as the digits left of it)
    return ComLetras(sCnpjCpf) ? Texto::SoCaracteresCnpj(sCnpjCpf) : Texto::NumeroCnpjCpf(sCnpjCpf);
}

bool Cnab::ComLetras(const QString& sCnpjCpf)
{
    return std::any_of(sCnpjCpf.cbegin(), sCnpjCpf.cend(), [](QChar c) { return c.isLetter(); });
}

QString Cnab::SemAcento(const QString& t)
{
    static const QString com = s("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜàáâãäçèéêëìíîïñòóôõöùúûü");
    static const QString sem = QStringLiteral("AAAAACEEEEIIIINOOOOOUUUUaaaaaceeeeiiiinooooouuuu");
    QString r = t;
    for (QChar& c : r) {
        const qsizetype i = com.indexOf(c);
        if (i >= 0)
            c = sem.at(i);
        else if ((c.unicode() < 32 || c.unicode() > 126) && c != QLatin1Char('\r') && c != QLatin1Char('\n') &&
                 c.unicode() != 8)
            c = QLatin1Char(' ');
    }
    return r;
}

QString Cnab::MaiusculasAscii(const QString& t)
{
    QString r = t;
    for (QChar& c : r)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    return r;
}

QString Cnab::TextoRemessa(const QString& t, bool bEmail)
{
    // decomposed, an accented letter is its plain letter and marks, which go
    const QString d = t.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(t.size());
    static const QString kPontuacao = QStringLiteral(".,-/():$%");
    static const QString kEmail = QStringLiteral(".-@_+");
    for (const QChar c : d) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const char16_t u = c.unicode();
        if (u >= 'a' && u <= 'z')
            r += bEmail ? c : QChar(u - 32);
        else if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ')
            r += c;
        else if ((bEmail ? kEmail : kPontuacao).contains(c))
            r += c;
        else
            r += QLatin1Char(' ');
    }
    return r;
}

int Cnab::Dias(const QDate& a, const QDate& b)
{
    if (!a.isValid() || !b.isValid())
        return 0;
    return int(qAbs(a.daysTo(b)));
}
