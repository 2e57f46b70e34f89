#include "finance/LeitorOFX.h"

#include "core/Codificacao.h"

#include <QFile>
#include <QSet>

namespace {

// An amount as the bank wrote it ("-1234.56", "1234,56", "+10", "-.5"), in cents; a third decimal
// rounds half away from zero. Thousands separators are not OFX's: two separators are no amount.
bool centavos(const QString& texto, qint64& r)
{
    const QString t = texto.trimmed();
    int i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negativo = t[i++] == QLatin1Char('-');
    QString inteiro, fracao;
    bool separador = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (separador)
                return false;
            separador = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (separador ? fracao : inteiro) += c;
        } else {
            return false;
        }
    }
    if (inteiro.isEmpty() && fracao.isEmpty())
        return false;
    while (inteiro.size() > 1 && inteiro.startsWith(QLatin1Char('0')))
        inteiro.remove(0, 1);
    if (inteiro.size() > 15)
        return false;
    qint64 v = inteiro.isEmpty() ? 0 : inteiro.toLongLong();
    const QString dois = (fracao + QStringLiteral("00")).left(2);
    v = v * 100 + dois.toLongLong();
    if (fracao.size() > 2 && fracao[2] >= QLatin1Char('5'))
        ++v;
    r = negativo ? -v : v;
    return true;
}

bool data(const QString& texto, QDate& r)
{
    const QString t = texto.trimmed().left(8);
    if (t.size() != 8)
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    r = QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    return r.isValid();
}

// The few entities OFX writes in values, in both of its forms.
QString semEntidades(QString v)
{
    if (!v.contains(QLatin1Char('&')))
        return v;
    v.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    v.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    v.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    v.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    v.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    v.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return v;
}

// The text of the file: UTF-8 when its header says so (or it is the XML form naming no other
// encoding), Windows-1252 otherwise, which the SGML form of Brazilian banks is written in.
QString texto(const QByteArray& bytes, qsizetype inicioOfx)
{
    const QByteArray cabecalho = bytes.left(inicioOfx).toUpper();
    bool utf8 = cabecalho.contains("ENCODING:UTF-8") || cabecalho.contains("CHARSET:UTF-8");
    if (cabecalho.contains("<?XML")) {
        const qsizetype e = cabecalho.indexOf("ENCODING=");
        utf8 = e < 0 || cabecalho.mid(e + 10, 5) == "UTF-8";
    }
    return utf8 ? QString::fromUtf8(bytes) : Codificacao::DeWindows1252(bytes);
}

} // namespace

bool TYMOFXReader::Process()
{
    m_itens.clear();
    QFile f(OFXFile);
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) {
        Erro = QStringLiteral("O arquivo ") + OFXFile + QStringLiteral(" não foi encontrado ou não pôde ser lido.");
        return false;
    }
    return ProcessaTexto(f.readAll());
}

bool TYMOFXReader::ProcessaTexto(const QByteArray& bytes)
{
    m_itens.clear();
    Erro.clear();
    const qsizetype inicio = bytes.toUpper().indexOf("<OFX>");
    if (inicio < 0) {
        Erro = QStringLiteral("O arquivo não é um extrato OFX: não há nele a marca <OFX>.");
        return false;
    }
    const QString t = texto(bytes, inicio);
    const qsizetype de = t.indexOf(QStringLiteral("<OFX>"), 0, Qt::CaseInsensitive);

    // Tags are read by name, never by their place in the entry: a bank that leaves CHECKNUM out or
    // writes MEMO first shifts nothing. SGML leaves closing tags out; an entry then ends at the
    // next one or at the end of its list.
    QList<TOFXItem> itens;
    QSet<QString> vistos;
    qint64 soma = 0, saldo = FinalBalance;
    int bancoLido = BankID;
    QString conta = AccountID, tipoConta = AccountType;
    bool emLancamento = false, emSaldo = false;
    TOFXItem atual;
    int numero = 0;
    auto fecha = [&]() {
        if (!emLancamento)
            return;
        emLancamento = false;
        if (!atual.ID.isEmpty()) {
            if (vistos.contains(atual.ID))
                return;
            vistos.insert(atual.ID);
        }
        soma += atual.Value;
        itens.append(atual);
    };
    for (qsizetype p = t.indexOf(QLatin1Char('<'), de); p >= 0;) {
        const qsizetype fim = t.indexOf(QLatin1Char('>'), p);
        if (fim < 0)
            break;
        const QString marca = t.mid(p + 1, fim - p - 1).trimmed().toUpper();
        const qsizetype proxima = t.indexOf(QLatin1Char('<'), fim);
        const QString valor = semEntidades(t.mid(fim + 1, (proxima < 0 ? t.size() : proxima) - fim - 1).trimmed());
        p = proxima;
        if (marca == QLatin1String("STMTTRN")) {
            fecha();
            atual = TOFXItem();
            emLancamento = true;
            ++numero;
        } else if (marca == QLatin1String("/STMTTRN") || marca == QLatin1String("/BANKTRANLIST")
                   || marca == QLatin1String("/STMTRS") || marca == QLatin1String("/CCSTMTRS")) {
            fecha();
        } else if (marca == QLatin1String("LEDGERBAL")) {
            fecha();
            emSaldo = true;
        } else if (marca == QLatin1String("/LEDGERBAL") || marca == QLatin1String("AVAILBAL")) {
            emSaldo = false;
        } else if (marca == QLatin1String("BALAMT")) {
            if (emSaldo && !centavos(valor, saldo)) {
                Erro = QStringLiteral("O saldo do extrato OFX não é um valor: \"") + valor + QStringLiteral("\".");
                return false;
            }
        } else if (emLancamento) {
            if (marca == QLatin1String("TRNTYPE")) {
                atual.MovType = valor;
            } else if (marca == QLatin1String("DTPOSTED")) {
                if (!data(valor, atual.MovDate)) {
                    Erro = QStringLiteral("A data do lançamento %1 do extrato OFX não é uma data: \"%2\".").arg(numero).arg(valor);
                    return false;
                }
            } else if (marca == QLatin1String("TRNAMT")) {
                if (!centavos(valor, atual.Value)) {
                    Erro = QStringLiteral("O valor do lançamento %1 do extrato OFX não é um valor: \"%2\".").arg(numero).arg(valor);
                    return false;
                }
            } else if (marca == QLatin1String("FITID")) {
                atual.ID = valor;
            } else if (marca == QLatin1String("CHECKNUM") || marca == QLatin1String("CHKNUM")) {
                atual.Document = valor;
            } else if (marca == QLatin1String("MEMO")) {
                atual.Desc = valor;
            }
        } else if (marca == QLatin1String("BANKID")) {
            bool ok = false;
            const int b = valor.toInt(&ok);
            bancoLido = ok ? b : 0;
        } else if (marca == QLatin1String("ACCTID")) {
            conta = valor;
        } else if (marca == QLatin1String("ACCTTYPE")) {
            tipoConta = valor;
        }
    }
    fecha();
    // Nothing of a refused file reaches the reader's fields: they change only here.
    m_itens = itens;
    BankID = bancoLido;
    AccountID = conta;
    AccountType = tipoConta;
    FinalBalance = saldo;
    InitialBalance = saldo - soma;
    return true;
}
