#include "database/Colunas.h"

#include "core/Codificacao.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Colunas {

namespace {

// ---- the catalogue ------------------------------------------------------------------------------

struct TTabela {
    QHash<QString, TColuna> colunas;
    QSet<QString> ausentes; // asked for, read again, still not there
};

struct TCache {
    QMutex trava;
    QHash<QString, TTabela> tabelas; // by connection, database file and table
};

TCache& cache()
{
    static TCache c;
    return c;
}

QString prefixo(const QSqlDatabase& db)
{
    return db.connectionName() + QLatin1Char('\n') + db.databaseName() + QLatin1Char('\n');
}

// RDB$FIELD_TYPE and RDB$FIELD_SUB_TYPE as a kind of column.
TColuna descreve(const QString& nome, int tipo, int subtipo, int precisao, int escala, int caracteres, bool obrigatoria,
                 int conjunto)
{
    TColuna c;
    c.sNome = nome;
    c.bObrigatoria = obrigatoria;
    const auto numero = [&](int bytes) {
        c.iBytes = bytes;
        c.iEscala = -escala;
        const bool decimal = subtipo == 1 || subtipo == 2 || escala < 0;
        c.tipo = decimal ? TTipo::Decimal : TTipo::Inteiro;
        c.iPrecisao = decimal ? precisao : 0;
    };
    switch (tipo) {
    case 7: numero(2); break;
    case 8: numero(4); break;
    case 16: numero(8); break;
    case 10: c.tipo = TTipo::Flutuante; c.iBytes = 4; break;
    case 27:
        // A dialect 1 NUMERIC kept as a double still has its scale.
        c.tipo = escala < 0 ? TTipo::Decimal : TTipo::Flutuante;
        c.iBytes = 8;
        c.iEscala = -escala;
        c.iPrecisao = escala < 0 ? precisao : 0;
        break;
    case 14:
    case 37:
    case 40:
        c.tipo = TTipo::Texto;
        c.iCaracteres = caracteres;
        break;
    case 261:
        c.tipo = subtipo == 1 ? TTipo::Texto : TTipo::Binario;
        break;
    case 12: c.tipo = TTipo::Data; break;
    case 13: c.tipo = TTipo::Hora; break;
    case 35: c.tipo = TTipo::DataHora; break;
    case 23: c.tipo = TTipo::Logico; break;
    default: break;
    }
    // 53: WIN1252, the character set the databases are made with.
    c.bWindows1252 = c.tipo == TTipo::Texto && conjunto == 53;
    return c;
}

// The table's columns from the catalogue; false when it could not be read.
bool leTabela(const QSqlDatabase& db, const QString& sTabela, QHash<QString, TColuna>& colunas)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral(
            "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), "
            "COALESCE(F.RDB$FIELD_PRECISION, 0), COALESCE(F.RDB$FIELD_SCALE, 0), "
            "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH, 0), COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
            "COALESCE(F.RDB$CHARACTER_SET_ID, -1) "
            "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "WHERE RF.RDB$RELATION_NAME = :TABELA")))
        return false;
    q.bindValue(QStringLiteral(":TABELA"), sTabela);
    if (!q.exec())
        return false;
    colunas.clear();
    while (q.next()) {
        const QString nome = q.value(0).toString().trimmed();
        colunas.insert(nome, descreve(nome, q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(),
                                      q.value(5).toInt(), q.value(6).toInt() != 0, q.value(7).toInt()));
    }
    return true;
}

// ---- numbers --------------------------------------------------------------------------------------

using Inteiro128 = __int128;

Inteiro128 potencia10(int n)
{
    Inteiro128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

// round(|v| x 10^escala), a half away from zero, at the 15 significant digits money is shown and
// compared at: 1.005 held as 1.00499999... rounds to 1.01. False when it is beyond any column.
bool escalado(double v, int escala, Inteiro128& r)
{
    if (v == 0) {
        r = 0;
        return true;
    }
    if (qint64 n = 0; Dinheiro::InteiroNaEscala(v, escala, n)) {
        r = n;
        return true;
    }
    const QString e = QString::number(std::fabs(v), 'e', 14); // d.dddddddddddddde+XX
    const qsizetype ie = e.indexOf(QLatin1Char('e'));
    const Inteiro128 m = QString(e.left(ie)).remove(QLatin1Char('.')).toLongLong();
    const int k = e.mid(ie + 1).toInt() - 14 + escala;
    if (k >= 0) {
        if (k > 6) // m has 15 digits: past 10^21, beyond every column
            return false;
        r = m * potencia10(k);
    } else if (-k > 16) {
        r = 0;
    } else {
        const Inteiro128 d = potencia10(-k);
        r = m / d + ((m % d) * 2 >= d ? 1 : 0);
    }
    if (v < 0)
        r = -r;
    return true;
}

bool inteiro(double v)
{
    return std::fabs(v - std::round(v)) <= 1e-9 * std::max(1.0, std::fabs(v));
}

// Digits with "." every three from the right.
QString agrupa(const QString& digitos)
{
    QString r;
    const qsizetype n = digitos.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r += QLatin1Char('.');
        r += digitos.at(i);
    }
    return r;
}

// A scaled integer as the user reads it: 999999999999999999 with two decimals is
// "9.999.999.999.999.999,99".
QString textoEscalado(Inteiro128 v, int escala)
{
    const bool negativo = v < 0;
    Inteiro128 a = negativo ? -v : v;
    QString digitos;
    do {
        digitos.prepend(QChar(u'0' + int(a % 10)));
        a /= 10;
    } while (a > 0);
    while (digitos.size() <= escala)
        digitos.prepend(QLatin1Char('0'));
    QString r = agrupa(digitos.left(digitos.size() - escala));
    if (escala > 0)
        r += QLatin1Char(',') + digitos.right(escala);
    return negativo ? QLatin1Char('-') + r : r;
}

// A number as the message shows it: in the Brazilian form up to fifteen digits, in exponent form
// beyond ("1e+20", "9,3e+16").
QString textoNumero(double v)
{
    if (std::isinf(v))
        return v < 0 ? s("-infinito") : s("infinito");
    if (v != 0 && (std::fabs(v) >= 1e15 || std::fabs(v) < 1e-6))
        return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    QString t = Texto::FloatToStr(v);
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo)
        t.remove(0, 1);
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    const QString r = agrupa(virgula < 0 ? t : t.left(virgula)) + (virgula < 0 ? QString() : t.mid(virgula));
    return negativo ? QLatin1Char('-') + r : r;
}

QString campo(const TColuna& c, const QString& sCampo)
{
    return sCampo.trimmed().isEmpty() ? c.sNome : sCampo.trimmed();
}

TResultado recusa(const TColuna& c, const QString& sMensagem)
{
    TResultado r;
    r.bAceito = false;
    r.sColuna = c.sNome;
    r.sMensagem = sMensagem;
    return r;
}

TResultado aceita(const TColuna& c, const QVariant& valor)
{
    TResultado r;
    r.valor = valor;
    r.sColuna = c.sNome;
    return r;
}

TResultado naoCabe(const TColuna& c, const QString& sValor, bool bNegativo, const QString& sCampo)
{
    const int escala = c.tipo == TTipo::Decimal ? c.iEscala : 0;
    QString limite;
    if (c.tipo == TTipo::Flutuante)
        limite = textoNumero(bNegativo ? -double(std::numeric_limits<float>::max()) : double(std::numeric_limits<float>::max()));
    else
        limite = textoEscalado(bNegativo ? c.MinimoEscalado() : c.MaximoEscalado(), escala);
    const QString faixa = c.tipo == TTipo::Flutuante && c.iBytes == 8 ? QString()
                          : (bNegativo ? s(" (mínimo %1)") : s(" (máximo %1)")).arg(limite);
    return recusa(c, s("O valor %1 não cabe no campo %2%3.").arg(sValor, campo(c, sCampo), faixa));
}

// A number column: the value read (a text as typed), then its range and scale.
TResultado verificaNumero(const TColuna& c, const QVariant& valor, const QString& sCampo)
{
    bool bInteiroExato = false;
    qlonglong iExato = 0;
    double d = 0;
    QString mostrado;
    const int tipo = valor.typeId();
    if (tipo == QMetaType::QString || tipo == QMetaType::QByteArray) {
        const QString t = valor.toString().trimmed();
        if (t.isEmpty())
            return aceita(c, QVariant(c.tipo == TTipo::Inteiro ? QMetaType(QMetaType::LongLong) : QMetaType(QMetaType::Double)));
        if (!Texto::LeNumero(t, d))
            return recusa(c, s("\"%1\" não é um número. Informe o campo %2 com algarismos, como em 1.234,56.").arg(t, campo(c, sCampo)));
        // A whole number typed in full is taken exactly, past the 15 digits of a double.
        static const QRegularExpression inteiroDigitado(QStringLiteral("^[+-]?(\\d{1,3}(\\.\\d{3})+|\\d+)$"));
        if (inteiroDigitado.match(t).hasMatch())
            iExato = QString(t).remove(QLatin1Char('.')).toLongLong(&bInteiroExato);
        mostrado = t;
    } else if (tipo == QMetaType::Int || tipo == QMetaType::UInt || tipo == QMetaType::LongLong || tipo == QMetaType::Short ||
               tipo == QMetaType::UShort || tipo == QMetaType::Long || tipo == QMetaType::Char || tipo == QMetaType::SChar ||
               tipo == QMetaType::UChar || tipo == QMetaType::Bool) {
        iExato = valor.toLongLong();
        bInteiroExato = true;
        d = double(iExato);
    } else if (tipo == QMetaType::ULongLong || tipo == QMetaType::ULong) {
        const qulonglong u = valor.toULongLong();
        bInteiroExato = u <= qulonglong(std::numeric_limits<qlonglong>::max());
        iExato = qlonglong(u);
        d = double(u);
    } else {
        bool ok = false;
        d = valor.toDouble(&ok);
        if (!ok)
            return recusa(c, s("O valor informado no campo %1 não é um número.").arg(campo(c, sCampo)));
    }
    if (std::isnan(d))
        return recusa(c, s("O valor informado no campo %1 não é um número.").arg(campo(c, sCampo)));
    // The value as a refusal shows it, written only for a refusal: a wide record checks many numbers.
    const auto mostra = [&] {
        return !mostrado.isEmpty() ? mostrado : bInteiroExato ? textoEscalado(iExato, 0) : textoNumero(d);
    };
    const bool negativo = bInteiroExato ? iExato < 0 : d < 0;

    if (c.tipo == TTipo::Flutuante) {
        const double limite = c.iBytes == 4 ? double(std::numeric_limits<float>::max()) : std::numeric_limits<double>::max();
        if (!std::isfinite(d) || std::fabs(d) > limite)
            return naoCabe(c, mostra(), negativo, sCampo);
        return aceita(c, d);
    }
    const int escala = c.tipo == TTipo::Decimal ? c.iEscala : 0;
    if (escala == 0 && !bInteiroExato && std::isfinite(d) && !inteiro(d))
        return recusa(c, s("O campo %1 aceita apenas números inteiros, sem decimais (foi informado %2).").arg(campo(c, sCampo), mostra()));
    Inteiro128 e = 0;
    if (bInteiroExato)
        e = Inteiro128(iExato) * potencia10(escala);
    else if (!std::isfinite(d) || !escalado(d, escala, e))
        return naoCabe(c, mostra(), negativo, sCampo);
    if (e > c.MaximoEscalado() || e < c.MinimoEscalado())
        return naoCabe(c, mostra(), negativo, sCampo);
    if (c.tipo == TTipo::Inteiro)
        return aceita(c, c.iBytes == 8 ? QVariant(qlonglong(e)) : QVariant(int(e)));
    if (escala == 0 && bInteiroExato)
        return aceita(c, double(iExato));
    return aceita(c, double(e) / double(potencia10(escala)));
}

// A character as the message shows it: itself, or its code when it cannot be seen.
QString textoCaractere(char32_t u)
{
    const QString c = QString::fromUcs4(&u, 1);
    const QChar::Category cat = QChar::category(u);
    const bool invisivel = cat == QChar::Other_Control || cat == QChar::Other_Format || cat == QChar::Other_NotAssigned ||
                           cat == QChar::Other_Surrogate || cat == QChar::Other_PrivateUse || cat == QChar::Separator_Space ||
                           cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph || cat == QChar::Mark_NonSpacing;
    if (invisivel)
        return QStringLiteral("U+%1").arg(uint(u), 4, 16, QLatin1Char('0')).toUpper();
    return QLatin1Char('"') + c + QLatin1Char('"');
}

// "a", "a e b", "a, b e c".
QString listaCaracteres(QStringList lista)
{
    const QString ultimo = lista.takeLast();
    return lista.isEmpty() ? ultimo : lista.join(QStringLiteral(", ")) + s(" e ") + ultimo;
}

TResultado verificaTexto(const TColuna& c, const QVariant& valor, const QString& sCampo)
{
    // Bytes go as they are; other values are written as their text.
    if (valor.typeId() == QMetaType::QByteArray)
        return aceita(c, valor);
    const QString t = valor.toString();
    if (c.bWindows1252) {
        const QList<char32_t> fora = Codificacao::ForaDeWindows1252(t);
        if (!fora.isEmpty()) {
            QStringList lista;
            for (const char32_t u : fora)
                lista << textoCaractere(u);
            const QString todos = listaCaracteres(lista);
            return recusa(c, (fora.size() == 1 ? s("O campo %1 não aceita o caractere %2. Apague-o ou troque-o por outro.")
                                               : s("O campo %1 não aceita os caracteres %2. Apague-os ou troque-os por outros."))
                                 .arg(campo(c, sCampo), todos));
        }
    }
    if (c.iCaracteres > 0) {
        const qsizetype n = t.size() - std::count_if(t.cbegin(), t.cend(), [](QChar ch) { return ch.isLowSurrogate(); });
        if (n > c.iCaracteres)
            return recusa(c, s("O campo %1 guarda no máximo %2 caracteres, e o texto informado tem %3.")
                                 .arg(campo(c, sCampo))
                                 .arg(c.iCaracteres)
                                 .arg(n));
    }
    return aceita(c, valor);
}

// The control characters of a text, as the message names them.
QStringList controlesDe(const QString& t)
{
    QStringList r;
    for (const QChar ch : t) {
        const char16_t u = ch.unicode();
        if (!(u < 0x20 || (u >= 0x7F && u <= 0x9F)))
            continue;
        QString nome = textoCaractere(u);
        if (u == 0x00)
            nome += s(" (nulo)");
        else if (u == 0x09)
            nome += s(" (tabulação)");
        else if (u == 0x0A || u == 0x0D)
            nome += s(" (quebra de linha)");
        if (!r.contains(nome))
            r << nome;
    }
    return r;
}

} // namespace

// ---- the column -------------------------------------------------------------------------------------

qint64 TColuna::MaximoEscalado() const
{
    const int bits = iBytes == 2 ? 16 : iBytes == 4 ? 32 : 64;
    const Inteiro128 armazenado = (Inteiro128(1) << (bits - 1)) - 1;
    if (iPrecisao > 0 && iPrecisao < 19)
        return qint64(std::min(armazenado, potencia10(iPrecisao) - 1));
    return qint64(armazenado);
}

qint64 TColuna::MinimoEscalado() const
{
    if (iPrecisao > 0 && iPrecisao < 19)
        return -MaximoEscalado();
    const int bits = iBytes == 2 ? 16 : iBytes == 4 ? 32 : 64;
    return qint64(-(Inteiro128(1) << (bits - 1)));
}

TColuna Dinheiro()
{
    TColuna c;
    c.sNome = QStringLiteral("VALOR");
    c.tipo = TTipo::Decimal;
    c.iBytes = 8;
    c.iPrecisao = 18;
    c.iEscala = 2;
    return c;
}

std::optional<TColuna> Coluna(const QSqlDatabase& db, const QString& sTabela, const QString& sColuna)
{
    const QString tabela = sTabela.trimmed().toUpper();
    const QString coluna = sColuna.trimmed().toUpper();
    const QString chave = prefixo(db) + tabela;
    TCache& c = cache();
    QMutexLocker trava(&c.trava);
    auto it = c.tabelas.find(chave);
    if (it != c.tabelas.end()) {
        const auto col = it->colunas.constFind(coluna);
        if (col != it->colunas.cend())
            return *col;
        if (it->ausentes.contains(coluna))
            return std::nullopt;
    }
    // Not read yet, or the column is new to it.
    QHash<QString, TColuna> lidas;
    if (!leTabela(db, tabela, lidas))
        return std::nullopt;
    TTabela& t = c.tabelas[chave];
    t.colunas = lidas;
    const auto col = t.colunas.constFind(coluna);
    if (col != t.colunas.cend())
        return *col;
    t.ausentes.insert(coluna);
    return std::nullopt;
}

int Caracteres(const QSqlDatabase& db, const QString& sTabela, const QString& sColuna)
{
    const std::optional<TColuna> c = Coluna(db, sTabela, sColuna);
    return c && c->tipo == TTipo::Texto ? c->iCaracteres : 0;
}

void Esquece(const QSqlDatabase& db)
{
    const QString p = prefixo(db);
    TCache& c = cache();
    QMutexLocker trava(&c.trava);
    for (auto it = c.tabelas.begin(); it != c.tabelas.end();)
        it = it.key().startsWith(p) ? c.tabelas.erase(it) : std::next(it);
}

// ---- values -------------------------------------------------------------------------------------------

TResultado Verifica(const TColuna& coluna, const QVariant& valor, const QString& sCampo)
{
    if (!valor.isValid() || valor.isNull())
        return aceita(coluna, valor);
    if (coluna.Numero())
        return verificaNumero(coluna, valor, sCampo);
    if (coluna.tipo == TTipo::Texto)
        return verificaTexto(coluna, valor, sCampo);
    return aceita(coluna, valor);
}

namespace {
// The check of one value against its column (none: the column is unknown and takes anything),
// then against its rule.
TResultado verificaColuna(const TColuna* c, const QString& sColuna, const QVariant& valor, const QString& sCampo,
                          TRegra regra)
{
    TResultado r;
    if (!c) {
        r.valor = valor;
        r.sColuna = sColuna;
    } else {
        r = Verifica(*c, valor, sCampo);
    }
    if (!r.bAceito || regra == TRegra::Nenhuma)
        return r;
    TResultado recusada = Confere(regra, r.valor.isValid() ? r.valor : valor, sCampo);
    if (recusada.bAceito)
        return r;
    recusada.sColuna = sColuna;
    return recusada;
}

// The columns of the table as the catalogue cache holds them, read when it holds none yet.
QHash<QString, TColuna> colunasDaTabela(const QSqlDatabase& db, const QString& sTabela)
{
    const QString tabela = sTabela.trimmed().toUpper();
    const QString chave = prefixo(db) + tabela;
    {
        TCache& c = cache();
        QMutexLocker trava(&c.trava);
        const auto it = c.tabelas.constFind(chave);
        if (it != c.tabelas.cend())
            return it->colunas;
    }
    QHash<QString, TColuna> lidas;
    if (!leTabela(db, tabela, lidas))
        return {};
    TCache& c = cache();
    QMutexLocker trava(&c.trava);
    TTabela& t = c.tabelas[chave];
    t.colunas = lidas;
    return lidas;
}
} // namespace

TResultado Verifica(const QSqlDatabase& db, const QString& sTabela, const QString& sColuna, const QVariant& valor,
                    const QString& sCampo, TRegra regra)
{
    const std::optional<TColuna> c = Coluna(db, sTabela, sColuna);
    return verificaColuna(c ? &*c : nullptr, sColuna, valor, sCampo, regra);
}

TResultado Confere(TRegra regra, const QVariant& valor, const QString& sCampo, const QDate& hoje)
{
    TColuna c;
    c.sNome = sCampo;
    if (regra == TRegra::Nenhuma || !valor.isValid() || valor.isNull())
        return aceita(c, valor);
    const QString nome = campo(c, sCampo);
    switch (regra) {
    case TRegra::Nenhuma:
        break;
    case TRegra::NaoNegativo: {
        double d = 0;
        QString mostrado;
        if (valor.typeId() == QMetaType::QString) {
            mostrado = valor.toString().trimmed();
            if (mostrado.isEmpty() || !Texto::LeNumero(mostrado, d))
                break;
        } else {
            bool ok = false;
            d = valor.toDouble(&ok);
            if (!ok)
                break;
            mostrado = textoNumero(d);
        }
        if (d < 0)
            return recusa(c, s("O campo %1 não aceita valor negativo (foi informado %2).").arg(nome, mostrado));
        break;
    }
    case TRegra::Nome: {
        if (valor.typeId() == QMetaType::QByteArray)
            break;
        const QStringList controles = controlesDe(valor.toString());
        if (controles.isEmpty())
            break;
        return recusa(c, (controles.size() == 1 ? s("O campo %1 não aceita o caractere de controle %2. Apague-o.")
                                                : s("O campo %1 não aceita os caracteres de controle %2. Apague-os."))
                             .arg(nome, listaCaracteres(controles)));
    }
    case TRegra::Nascimento: {
        const QDate d = valor.typeId() == QMetaType::QDateTime ? valor.toDateTime().date()
                        : valor.typeId() == QMetaType::QDate   ? valor.toDate()
                                                                : QDate();
        if (!d.isValid())
            break;
        const QDate dia = hoje.isValid() ? hoje : QDate::currentDate();
        const QString mostrada = d.toString(QStringLiteral("dd/MM/yyyy"));
        if (d > dia)
            return recusa(c, s("A data %1 do campo %2 está no futuro. Informe uma data até hoje.").arg(mostrada, nome));
        const QDate limite = dia.addYears(-kAnosNascimento);
        if (d < limite)
            return recusa(c, s("A data %1 do campo %2 é antiga demais. Informe uma data a partir de %3.")
                                 .arg(mostrada, nome, limite.toString(QStringLiteral("dd/MM/yyyy"))));
        break;
    }
    }
    return aceita(c, valor);
}

TResultado Verifica(const QSqlDatabase& db, const QString& sTabela, const QList<TValor>& valores)
{
    for (const TValor& v : valores) {
        const TResultado r = Verifica(db, sTabela, v.sColuna, v.valor, v.sCampo, v.regra);
        if (!r.bAceito)
            return r;
    }
    return {};
}

TResultado VerificaRegistro(const QSqlDatabase& db, const QString& sTabela, const QSqlRecord& registro,
                            const QHash<QString, QString>& rotulos, const QStringList& sPrimeiras,
                            const QHash<QString, TRegra>& regras)
{
    // The order of the checks: sPrimeiras, then the record's own; each column once (names
    // compared without regard to case, through a set: a wide record is checked at every save,
    // so its fields are taken by position and the table's columns looked up once).
    QList<int> ordem;
    QSet<QString> vistas;
    const auto poe = [&](int i) {
        if (i < 0)
            return;
        const QString nome = registro.fieldName(i).toUpper();
        if (!vistas.contains(nome)) {
            vistas.insert(nome);
            ordem << i;
        }
    };
    for (const QString& c : sPrimeiras)
        poe(registro.indexOf(c));
    for (int i = 0; i < registro.count(); ++i)
        poe(i);
    const QHash<QString, TColuna> colunas = colunasDaTabela(db, sTabela);
    for (const int i : std::as_const(ordem)) {
        const QVariant v = registro.value(i);
        if (v.isNull())
            continue;
        const QString c = registro.fieldName(i);
        const QString nome = c.trimmed().toUpper();
        const auto col = colunas.constFind(nome);
        const TResultado r =
            col != colunas.cend()
                ? verificaColuna(&*col, c, v, rotulos.value(nome), regras.value(nome, TRegra::Nenhuma))
                : Verifica(db, sTabela, c, v, rotulos.value(nome), regras.value(nome, TRegra::Nenhuma));
        if (!r.bAceito)
            return r;
    }
    return {};
}

bool Avisa(IMensagens& msg, const TResultado& r, const QString& sTitulo)
{
    if (!r.bAceito)
        msg.Aviso(r.sMensagem, sTitulo);
    return r.bAceito;
}

bool Aceita(IMensagens& msg, const QSqlDatabase& db, const QString& sTabela, const QString& sColuna, QVariant& valor,
            const QString& sCampo, TRegra regra)
{
    return Aceita(msg, Coluna(db, sTabela, sColuna), sColuna, valor, sCampo, regra);
}

bool Aceita(IMensagens& msg, const std::optional<TColuna>& coluna, const QString& sColuna, QVariant& valor,
            const QString& sCampo, TRegra regra)
{
    const TResultado r = verificaColuna(coluna ? &*coluna : nullptr, sColuna, valor, sCampo, regra);
    if (!Avisa(msg, r))
        return false;
    if (r.valor.isValid() && valor.typeId() == QMetaType::QString && r.valor.typeId() != QMetaType::QString)
        valor = r.valor;
    return true;
}

bool Vazio(const QVariant& valor)
{
    return !valor.isValid() || valor.isNull() || valor.toString().trimmed().isEmpty();
}

bool Escalado(double v, int iEscala, qint64& r)
{
    Inteiro128 e = 0;
    if (!std::isfinite(v) || !escalado(v, iEscala, e) || e > std::numeric_limits<qint64>::max()
        || e < std::numeric_limits<qint64>::min())
        return false;
    r = static_cast<qint64>(e);
    return true;
}

} // namespace Colunas
