// libquellox-satsim.so: a SAT device library for tests and demonstrations. It exports the nine
// functions of the device makers' libraries under their names, takes and answers Windows-1252
// texts of "|"-separated fields, and issues a CF-e from the sale XML: its number, its 44-digit
// key with the modulo-11 digit, the QR signature, the totals.
//
// The program loads and releases the library for every exchange, so what the device keeps lives
// in a folder: $QUELLOX_SATSIM_DIR, or "quellox-satsim" in the temporary folder.
//   estado.ini   the activation code (default "12345678"), the series, the last CF-e number, the
//                last sale (key, total, cancelled or not) and the reply of every session
//   cenario.txt  lines "<function>=<behaviour>", each used once, then removed:
//                  erro      the function answers its failure code ("<prefix>099")
//                  poucos    the answer has two fields only
//                  atraso N  the answer comes after N milliseconds
//                  perdida   the function does its work (a sale is issued and kept) and then
//                            throws, as a reply lost on the way would be
//                  excecao   the function throws before doing anything
//   log.txt      one line per call, what the log extraction sends back
//   emitidos.txt one line per CF-e sold, "<number> CFe<key> <session>"
//   tempos.txt   one line per call, "<function> <nanoseconds>": how long the device took, which
//                a benchmark of the program leaves out
//   certificado.pfx and certificado.senha
//                the device's signing key: with them the QR signature is RSA-SHA256 over the
//                key, the moment, the total and the buyer's document, and the CF-e (sale and
//                cancellation) carries an enveloped XML-DSig signature of infCFe; without them
//                the QR signature is a stand-in drawn from the same text and the CF-e is unsigned
// The state changes of one device are made under a lock of its folder, so that two programs
// sharing it never issue one number twice.
// Built a second time without "EnviarDadosVenda" (SATSIM_SEM_VENDA), as a library of another
// maker that names its functions otherwise.
#include "core/Codificacao.h"
#include "core/Dinheiro.h"
#include "dfe/ssl/DFeSSL.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringList>
#include <QThread>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>
#include <stdexcept>

namespace {

QString pasta()
{
    QString p = qEnvironmentVariable("QUELLOX_SATSIM_DIR");
    if (p.isEmpty())
        p = QDir::tempPath() + QStringLiteral("/quellox-satsim");
    QDir().mkpath(p);
    return p;
}

QString texto(const char* c) { return c ? Codificacao::DeWindows1252(QByteArray(c)) : QString(); }

// The answer handed back stays until the next call, as a device library's buffer does.
const char* responde(const QString& r)
{
    static thread_local QByteArray buffer;
    buffer = Codificacao::ParaWindows1252(r);
    return buffer.constData();
}

void registraLog(const QString& linha)
{
    QFile f(pasta() + QStringLiteral("/log.txt"));
    if (f.open(QIODevice::Append))
        f.write(Codificacao::ParaWindows1252(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss "))
                                             + linha + QStringLiteral("\r\n")));
}

// The behaviour the scenario gives the function now, taken out of the file.
QString comportamento(const char* funcao)
{
    QFile f(pasta() + QStringLiteral("/cenario.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    f.close();
    QString achado;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString l = linhas[i].trimmed();
        if (l.startsWith(QLatin1String(funcao) + QLatin1Char('='))) {
            achado = l.mid(int(qstrlen(funcao)) + 1).trimmed();
            linhas.removeAt(i);
            break;
        }
    }
    if (!achado.isEmpty() && f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(linhas.join(QLatin1Char('\n')).toUtf8());
    return achado;
}

struct TChamada {
    QString funcao, prefixo, sessao, comp;
    QElapsedTimer tempo;
    ~TChamada()
    {
        QFile f(pasta() + QStringLiteral("/tempos.txt"));
        if (f.open(QIODevice::Append))
            f.write(funcao.toLatin1() + ' ' + QByteArray::number(tempo.nsecsElapsed()) + '\n');
    }
    // The answer of the scenario when it overrides the function's own; empty otherwise.
    QString Desvio() const
    {
        if (comp == QLatin1String("excecao"))
            throw std::runtime_error("falha simulada da biblioteca SAT");
        if (comp.startsWith(QLatin1String("atraso ")))
            QThread::msleep(comp.mid(7).toULong());
        if (comp == QLatin1String("erro"))
            return sessao + QStringLiteral("|") + prefixo + QStringLiteral("099|Erro simulado pelo SAT||");
        if (comp == QLatin1String("poucos"))
            return sessao + QStringLiteral("|") + prefixo + QStringLiteral("000");
        return {};
    }
};

TChamada chamada(const char* funcao, const char* prefixo, int sessao)
{
    QElapsedTimer tempo;
    tempo.start();
    registraLog(QStringLiteral("%1 sessao %2").arg(QLatin1String(funcao)).arg(sessao));
    return {QLatin1String(funcao), QLatin1String(prefixo), QString::number(sessao), comportamento(funcao), tempo};
}

// One per thread: two stations of one test program call the library at once.
QSettings& estado()
{
    static thread_local QSettings* s = nullptr;
    static thread_local QString onde;
    const QString agora = pasta() + QStringLiteral("/estado.ini");
    if (!s || onde != agora) {
        delete s;
        s = new QSettings(agora, QSettings::IniFormat);
        onde = agora;
    }
    s->sync();
    return *s;
}

bool ativacaoOk(const char* cod)
{
    return texto(cod) == estado().value(QStringLiteral("codigoAtivacao"), QStringLiteral("12345678")).toString();
}

const char* guardaSessao(const QString& sessao, const QString& r)
{
    estado().setValue(QStringLiteral("sessoes/") + sessao, r);
    estado().sync();
    return responde(r);
}

int digitoModulo11(const QString& numeros)
{
    int soma = 0, peso = 2;
    for (int i = numeros.size() - 1; i >= 0; --i) {
        soma += numeros[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    return d >= 10 ? 0 : d;
}

// The device's key, loaded for one call; null when the folder has none.
std::unique_ptr<TDFeSSL> assinante()
{
    QFile pfx(pasta() + QStringLiteral("/certificado.pfx")), senha(pasta() + QStringLiteral("/certificado.senha"));
    if (!pfx.open(QIODevice::ReadOnly) || !senha.open(QIODevice::ReadOnly))
        return nullptr;
    auto ssl = std::make_unique<TDFeSSL>();
    ssl->SetSSLCryptLib(cryOpenSSL);
    ssl->SetSSLXmlSignLib(xsXmlSec);
    ssl->SetDadosPFX(pfx.readAll());
    ssl->SetSenha(senha.readAll().trimmed());
    ssl->CarregarCertificado();
    return ssl;
}

// The QR signature: RSA-SHA256 of the concatenated fields, Base64 (344 characters for the
// 2048-bit key); without a key a stand-in of the same length drawn from the text.
QString assinaturaQr(TDFeSSL* ssl, const QString& base)
{
    if (ssl)
        return QString::fromLatin1(ssl->CalcHash(base.toUtf8(), dgstSHA256, outBase64, true));
    QByteArray bytes;
    QByteArray bloco = base.toUtf8();
    while (bytes.size() < 258) {
        bloco = QCryptographicHash::hash(bloco, QCryptographicHash::Sha256);
        bytes += bloco;
    }
    return QString::fromLatin1(bytes.left(256).toBase64());
}

// The CF-e with its enveloped signature of infCFe (by its Id); as it is without a key.
QString assinaCFe(TDFeSSL* ssl, const QString& raiz, const QString& cfe)
{
    if (!ssl)
        return cfe;
    return QString::fromUtf8(ssl->Assinar(cfe.toUtf8(), raiz, QStringLiteral("infCFe")));
}

// The device's folder held for one state change. A lock left by a program killed in one (seen
// from another computer name, whose process cannot be looked up) goes after ten seconds: no
// change takes that long.
class TTrava {
public:
    TTrava() : m_trava(pasta() + QStringLiteral("/estado.lock"))
    {
        m_trava.setStaleLockTime(10000);
        m_trava.lock();
    }

private:
    QLockFile m_trava;
};

QString dinheiro(qint64 centavos)
{
    return QStringLiteral("%1%2.%3").arg(centavos < 0 ? QStringLiteral("-") : QString())
        .arg(qAbs(centavos) / 100).arg(qAbs(centavos) % 100, 2, 10, QLatin1Char('0'));
}

// An amount of the sale's XML as the device validates it: a decimal written by a machine, never
// negative; false with the field and the reason in `erro` otherwise.
bool centavos(const QString& campo, const QString& v, qint64& valor, QString& erro)
{
    TCentavos c;
    QString motivo;
    if (!TCentavos::LeDecimal(v, c, &motivo)) {
        erro = QStringLiteral("%1 \"%2\" %3").arg(campo, v, motivo);
        return false;
    }
    if (c.Negativo()) {
        erro = QStringLiteral("%1 \"%2\" é negativo").arg(campo, v);
        return false;
    }
    valor = c.Centavos();
    return true;
}

// Copies the element the reader stands on, with all it holds, to the writer.
void copia(QXmlStreamReader& r, QXmlStreamWriter& w)
{
    int nivel = 0;
    do {
        switch (r.tokenType()) {
        case QXmlStreamReader::StartElement:
            w.writeStartElement(r.name().toString());
            w.writeAttributes(r.attributes());
            ++nivel;
            break;
        case QXmlStreamReader::EndElement:
            w.writeEndElement();
            --nivel;
            break;
        case QXmlStreamReader::Characters:
            w.writeCharacters(r.text().toString());
            break;
        default:
            break;
        }
        if (nivel == 0)
            break;
        r.readNext();
    } while (!r.atEnd());
}

struct TVenda {
    QString versao, cnpjAC, signAC, caixa, cnpjEmit, doc;
    qint64 vProd = 0, vDesc = 0, vOutro = 0, vDescSub = 0, vAcresSub = 0, vPago = 0;
    int itens = 0;
};

// Reads what the device checks and totals; false when the XML does not read or a quantity or an
// amount is no number (then `erro` names the field).
bool leVenda(const QString& xml, TVenda& v, QString* erro = nullptr)
{
    QString falha;
    auto soma = [&](const QString& campo, const QString& t, qint64& total) {
        qint64 c = 0;
        if (!centavos(campo, t, c, falha))
            return false;
        total += c;
        return true;
    };
    QXmlStreamReader r(xml);
    QStringList pilha;
    qint64 qCom = 0, vUn = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            pilha << r.name().toString();
            if (r.name() == QLatin1String("infCFe"))
                v.versao = r.attributes().value(QLatin1String("versaoDadosEnt")).toString();
            if (r.name() == QLatin1String("det"))
                ++v.itens;
        } else if (r.isEndElement()) {
            if (r.name() == QLatin1String("prod")) {
                v.vProd += (qCom * vUn + 5000) / 10000;
                qCom = vUn = 0;
            }
            pilha.removeLast();
        } else if (r.isCharacters() && !r.isWhitespace() && pilha.size() >= 2) {
            const QString pai = pilha[pilha.size() - 2], nome = pilha.last(), t = r.text().toString();
            if (pai == QLatin1String("ide") && nome == QLatin1String("CNPJ"))
                v.cnpjAC = t;
            else if (pai == QLatin1String("ide") && nome == QLatin1String("signAC"))
                v.signAC = t;
            else if (pai == QLatin1String("ide") && nome == QLatin1String("numeroCaixa"))
                v.caixa = t;
            else if (pai == QLatin1String("emit") && nome == QLatin1String("CNPJ"))
                v.cnpjEmit = t;
            else if (pai == QLatin1String("dest") && (nome == QLatin1String("CPF") || nome == QLatin1String("CNPJ")))
                v.doc = t;
            else if (pai == QLatin1String("prod") && nome == QLatin1String("qCom")) {
                bool ok = false;
                const double q = QLocale::c().toDouble(t, &ok);
                if (!ok || !(q >= 0 && q <= 1e9)) {
                    falha = QStringLiteral("qCom \"%1\" não é uma quantidade").arg(t);
                    break;
                }
                qCom = qRound64(q * 10000);
            } else if (pai == QLatin1String("prod") && nome == QLatin1String("vUnCom")) {
                vUn = 0;
                if (!soma(nome, t, vUn))
                    break;
            } else if ((pai == QLatin1String("prod") && nome == QLatin1String("vDesc") && !soma(nome, t, v.vDesc))
                       || (pai == QLatin1String("prod") && nome == QLatin1String("vOutro") && !soma(nome, t, v.vOutro))
                       || (pai == QLatin1String("total") && nome == QLatin1String("vDescSubtot") && !soma(nome, t, v.vDescSub))
                       || (pai == QLatin1String("total") && nome == QLatin1String("vAcresSubtot") && !soma(nome, t, v.vAcresSub))
                       || (pai == QLatin1String("MP") && nome == QLatin1String("vMP") && !soma(nome, t, v.vPago)))
                break;
        }
    }
    if (erro)
        *erro = falha;
    return falha.isEmpty() && !r.hasError() && v.itens > 0;
}

// The device's refusal of content that does not read: the field and its fault when one is known.
QString erroConteudo(const QString& erro)
{
    return erro.isEmpty() ? QStringLiteral("Erro de validação do conteúdo.")
                          : QStringLiteral("Erro de validação do conteúdo: %1.").arg(erro);
}

// The authorised CF-e: the sale's groups with the device's identification and totals.
[[maybe_unused]] QString cfeAutorizado(const QString& venda, const TVenda& v, const QString& chave, const QString& numero,
                      const QString& serie, const QDateTime& quando, const QString& assinatura, qint64 vCFe)
{
    QString saida;
    QXmlStreamWriter w(&saida);
    QXmlStreamReader r(venda);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QString nome = r.name().toString();
        if (nome == QLatin1String("CFe")) {
            w.writeStartElement(nome);
        } else if (nome == QLatin1String("infCFe")) {
            w.writeStartElement(nome);
            w.writeAttribute(QStringLiteral("Id"), QStringLiteral("CFe") + chave);
            w.writeAttribute(QStringLiteral("versao"), QStringLiteral("0.06"));
            w.writeAttribute(QStringLiteral("versaoDadosEnt"), v.versao);
            w.writeAttribute(QStringLiteral("versaoSB"), QStringLiteral("010000"));
        } else if (nome == QLatin1String("ide")) {
            w.writeStartElement(nome);
            w.writeTextElement(QStringLiteral("cUF"), QStringLiteral("35"));
            w.writeTextElement(QStringLiteral("cNF"), chave.mid(35, 6));
            w.writeTextElement(QStringLiteral("mod"), QStringLiteral("59"));
            w.writeTextElement(QStringLiteral("nserieSAT"), serie);
            w.writeTextElement(QStringLiteral("nCFe"), numero);
            w.writeTextElement(QStringLiteral("dEmi"), quando.toString(QStringLiteral("yyyyMMdd")));
            w.writeTextElement(QStringLiteral("hEmi"), quando.toString(QStringLiteral("HHmmss")));
            w.writeTextElement(QStringLiteral("cDV"), chave.right(1));
            w.writeTextElement(QStringLiteral("tpAmb"), QStringLiteral("2"));
            w.writeTextElement(QStringLiteral("CNPJ"), v.cnpjAC);
            w.writeTextElement(QStringLiteral("signAC"), v.signAC);
            w.writeTextElement(QStringLiteral("assinaturaQRCODE"), assinatura);
            w.writeTextElement(QStringLiteral("numeroCaixa"), v.caixa);
            w.writeEndElement();
            r.skipCurrentElement();
        } else if (nome == QLatin1String("total")) {
            w.writeStartElement(nome);
            w.writeStartElement(QStringLiteral("ICMSTot"));
            w.writeTextElement(QStringLiteral("vICMS"), QStringLiteral("0.00"));
            w.writeTextElement(QStringLiteral("vProd"), dinheiro(v.vProd));
            w.writeTextElement(QStringLiteral("vDesc"), dinheiro(v.vDesc));
            w.writeTextElement(QStringLiteral("vPIS"), QStringLiteral("0.00"));
            w.writeTextElement(QStringLiteral("vCOFINS"), QStringLiteral("0.00"));
            w.writeTextElement(QStringLiteral("vPISST"), QStringLiteral("0.00"));
            w.writeTextElement(QStringLiteral("vCOFINSST"), QStringLiteral("0.00"));
            w.writeTextElement(QStringLiteral("vOutro"), dinheiro(v.vOutro));
            w.writeEndElement();
            w.writeTextElement(QStringLiteral("vCFe"), dinheiro(vCFe));
            if (v.vDescSub > 0 || v.vAcresSub > 0) {
                w.writeStartElement(QStringLiteral("DescAcrEntr"));
                if (v.vDescSub > 0)
                    w.writeTextElement(QStringLiteral("vDescSubtot"), dinheiro(v.vDescSub));
                if (v.vAcresSub > 0)
                    w.writeTextElement(QStringLiteral("vAcresSubtot"), dinheiro(v.vAcresSub));
                w.writeEndElement();
            }
            w.writeEndElement();
            r.skipCurrentElement();
        } else if (nome == QLatin1String("pgto")) {
            w.writeStartElement(nome);
            while (r.readNextStartElement())
                copia(r, w);
            w.writeTextElement(QStringLiteral("vTroco"), dinheiro(v.vPago - vCFe));
            w.writeEndElement();
        } else {
            copia(r, w);
        }
    }
    w.writeEndDocument();
    return saida;
}

} // namespace

extern "C" {

const char* ConsultarSAT(int numeroSessao)
{
    const TChamada c = chamada("ConsultarSAT", "08", numeroSessao);
    if (const QString d = c.Desvio(); !d.isEmpty())
        return responde(d);
    return guardaSessao(c.sessao, c.sessao + QStringLiteral("|08000|SAT em operação||"));
}

const char* ConsultarStatusOperacional(int numeroSessao, const char* codigoDeAtivacao)
{
    const TChamada c = chamada("ConsultarStatusOperacional", "10", numeroSessao);
    if (const QString d = c.Desvio(); !d.isEmpty())
        return responde(d);
    if (!ativacaoOk(codigoDeAtivacao))
        return guardaSessao(c.sessao, c.sessao + QStringLiteral("|10001|Código de ativação inválido||"));
    const QString serie = estado().value(QStringLiteral("serie"), QStringLiteral("900004019")).toString();
    return guardaSessao(c.sessao, c.sessao + QStringLiteral("|10000|Resposta com Sucesso.|||") + serie
                                      + QStringLiteral("|DHCP|127.0.0.1|DESBLOQUEADO|")
                                      + estado().value(QStringLiteral("ultimoNumero"), 0).toString());
}

#ifndef SATSIM_SEM_VENDA
const char* EnviarDadosVenda(int numeroSessao, const char* codigoDeAtivacao, const char* dadosVenda)
{
    const TChamada c = chamada("EnviarDadosVenda", "06", numeroSessao);
    if (const QString d = c.Desvio(); !d.isEmpty())
        return responde(d);
    if (!ativacaoOk(codigoDeAtivacao))
        return guardaSessao(c.sessao, c.sessao + QStringLiteral("|06001|0000|Código de ativação inválido||"));
    const QString xml = texto(dadosVenda);
    TVenda v;
    QString erro;
    if (!leVenda(xml, v, &erro))
        return guardaSessao(c.sessao, c.sessao + QStringLiteral("|06010|1999|%1||").arg(erroConteudo(erro)));
    const qint64 vCFe = v.vProd - v.vDesc + v.vOutro - v.vDescSub + v.vAcresSub;
    if (v.vPago < vCFe)
        return guardaSessao(c.sessao, c.sessao + QStringLiteral("|06010|1920|Valor dos pagamentos menor que o total.||"));

    const TTrava trava;
    std::unique_ptr<TDFeSSL> ssl;
    try {
        ssl = assinante();
    } catch (const std::exception&) {
        return guardaSessao(c.sessao, c.sessao + QStringLiteral("|06098|1999|Certificado do SAT inválido.||"));
    }
    QSettings& e = estado();
    const int numero = e.value(QStringLiteral("ultimoNumero"), 0).toInt() + 1;
    const QString serie = e.value(QStringLiteral("serie"), QStringLiteral("900004019")).toString();
    const QDateTime quando = QDateTime::currentDateTime();
    const QString cnpj = v.cnpjEmit.rightJustified(14, QLatin1Char('0')).left(14);
    QString chave = QStringLiteral("35") + quando.toString(QStringLiteral("yyMM")) + cnpj + QStringLiteral("59")
                    + serie.rightJustified(9, QLatin1Char('0')).left(9)
                    + QString::number(numero).rightJustified(6, QLatin1Char('0'))
                    + QString::number(QRandomGenerator::global()->bounded(1000000)).rightJustified(6, QLatin1Char('0'));
    chave += QString::number(digitoModulo11(chave));
    const QString carimbo = quando.toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString assinatura = assinaturaQr(ssl.get(), chave + carimbo + dinheiro(vCFe) + v.doc);
    const QString cfe = assinaCFe(ssl.get(), QStringLiteral("CFe"),
                                  cfeAutorizado(xml, v, chave, QString::number(numero).rightJustified(6, QLatin1Char('0')), serie,
                                                quando, assinatura, vCFe));
    e.setValue(QStringLiteral("ultimoNumero"), numero);
    {
        QFile emitidos(pasta() + QStringLiteral("/emitidos.txt"));
        if (emitidos.open(QIODevice::Append))
            emitidos.write(QStringLiteral("%1 CFe%2 %3\n").arg(numero).arg(chave, c.sessao).toLatin1());
    }
    e.setValue(QStringLiteral("ultimaChave"), QStringLiteral("CFe") + chave);
    e.setValue(QStringLiteral("ultimoTotal"), dinheiro(vCFe));
    e.setValue(QStringLiteral("ultimoDoc"), v.doc);
    e.setValue(QStringLiteral("ultimaCancelada"), false);
    e.setValue(QStringLiteral("ultimoCFe"), cfe);
    const QString r = c.sessao + QStringLiteral("|06000|0000|Emitido com sucesso + conteúdo notas.|||")
                      + QString::fromLatin1(Codificacao::ParaWindows1252(cfe).toBase64()) + QLatin1Char('|') + carimbo
                      + QStringLiteral("|CFe") + chave + QLatin1Char('|') + dinheiro(vCFe) + QLatin1Char('|') + v.doc
                      + QLatin1Char('|') + assinatura;
    guardaSessao(c.sessao, r);
    if (c.comp == QLatin1String("perdida"))
        throw std::runtime_error("resposta perdida depois da emissão");
    return responde(r);
}
#endif

const char* CancelarUltimaVenda(int numeroSessao, const char* codigoDeAtivacao, const char* chave,
                                const char* dadosCancelamento)
{
    const TChamada c = chamada("CancelarUltimaVenda", "07", numeroSessao);
    if (const QString d = c.Desvio(); !d.isEmpty())
        return responde(d);
    if (!ativacaoOk(codigoDeAtivacao))
        return guardaSessao(c.sessao, c.sessao + QStringLiteral("|07001|0000|Código de ativação inválido||"));
    const TTrava trava;
    QSettings& e = estado();
    const QString ultima = e.value(QStringLiteral("ultimaChave")).toString();
    if (ultima.isEmpty() || texto(chave) != ultima || e.value(QStringLiteral("ultimaCancelada")).toBool())
        return guardaSessao(c.sessao, c.sessao + QStringLiteral("|07007|1412|CF-e não é o último emitido ou já foi cancelado.||"));
    const QString xml = texto(dadosCancelamento);
    if (!xml.contains(QStringLiteral("chCanc=\"") + ultima + QLatin1Char('"')))
        return guardaSessao(c.sessao, c.sessao + QStringLiteral("|07010|1999|Erro de validação do conteúdo.||"));
    std::unique_ptr<TDFeSSL> ssl;
    try {
        ssl = assinante();
    } catch (const std::exception&) {
        return guardaSessao(c.sessao, c.sessao + QStringLiteral("|07098|1999|Certificado do SAT inválido.||"));
    }

    const int numero = e.value(QStringLiteral("ultimoNumero"), 0).toInt() + 1;
    const QString serie = e.value(QStringLiteral("serie"), QStringLiteral("900004019")).toString();
    const QDateTime quando = QDateTime::currentDateTime();
    QString nova = ultima.mid(3, 31).replace(2, 4, quando.toString(QStringLiteral("yyMM")))
                   + QString::number(numero).rightJustified(6, QLatin1Char('0'))
                   + QString::number(QRandomGenerator::global()->bounded(1000000)).rightJustified(6, QLatin1Char('0'));
    nova += QString::number(digitoModulo11(nova));
    const QString carimbo = quando.toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString total = e.value(QStringLiteral("ultimoTotal")).toString();
    const QString doc = e.value(QStringLiteral("ultimoDoc")).toString();
    const QString assinatura = assinaturaQr(ssl.get(), nova + carimbo + total + doc);
    const QString cfe = assinaCFe(ssl.get(), QStringLiteral("CFeCanc"), QStringLiteral("<CFeCanc><infCFe Id=\"CFe%1\" chCanc=\"%2\" versao=\"0.06\"><dEmi>%3</dEmi>"
                                       "<hEmi>%4</hEmi><ide><cUF>35</cUF><cNF>%5</cNF><mod>59</mod><nserieSAT>%6"
                                       "</nserieSAT><nCFe>%7</nCFe><dEmi>%8</dEmi><hEmi>%9</hEmi><cDV>%10</cDV>"
                                       "<assinaturaQRCODE>%11</assinaturaQRCODE></ide><total><vCFe>%12</vCFe>"
                                       "</total></infCFe></CFeCanc>")
                            .arg(nova, ultima, carimbo.left(8), carimbo.mid(8), nova.mid(35, 6), serie,
                                 QString::number(numero).rightJustified(6, QLatin1Char('0')), carimbo.left(8),
                                 carimbo.mid(8))
                            .arg(nova.right(1), assinatura, total));
    e.setValue(QStringLiteral("ultimoNumero"), numero);
    e.setValue(QStringLiteral("ultimaCancelada"), true);
    const QString r = c.sessao + QStringLiteral("|07000|0000|Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado.|||")
                      + QString::fromLatin1(Codificacao::ParaWindows1252(cfe).toBase64()) + QLatin1Char('|') + carimbo
                      + QStringLiteral("|CFe") + nova + QLatin1Char('|') + total + QLatin1Char('|') + doc
                      + QLatin1Char('|') + assinatura;
    guardaSessao(c.sessao, r);
    if (c.comp == QLatin1String("perdida"))
        throw std::runtime_error("resposta perdida depois do cancelamento");
    return responde(r);
}

const char* AssociarAssinatura(int numeroSessao, const char* codigoDeAtivacao, const char* cnpjValue,
                               const char* assinaturaCNPJs)
{
    const TChamada c = chamada("AssociarAssinatura", "13", numeroSessao);
    if (const QString d = c.Desvio(); !d.isEmpty())
        return responde(d);
    if (!ativacaoOk(codigoDeAtivacao))
        return guardaSessao(c.sessao, c.sessao + QStringLiteral("|13001|Código de ativação inválido||"));
    if (texto(cnpjValue).size() != 28 || texto(assinaturaCNPJs).size() != 344)
        return guardaSessao(c.sessao, c.sessao + QStringLiteral("|13002|Erro de comunicação com a SEFAZ||"));
    estado().setValue(QStringLiteral("associado"), texto(cnpjValue));
    return guardaSessao(c.sessao, c.sessao + QStringLiteral("|13000|Assinatura do AC Registrada||"));
}

const char* ExtrairLogs(int numeroSessao, const char* codigoDeAtivacao)
{
    const TChamada c = chamada("ExtrairLogs", "15", numeroSessao);
    if (const QString d = c.Desvio(); !d.isEmpty())
        return responde(d);
    if (!ativacaoOk(codigoDeAtivacao))
        return guardaSessao(c.sessao, c.sessao + QStringLiteral("|15001|Código de ativação inválido||"));
    QFile f(pasta() + QStringLiteral("/log.txt"));
    const QByteArray log = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    return responde(c.sessao + QStringLiteral("|15000|Transferência completa|||") + QString::fromLatin1(log.toBase64()));
}

const char* AtivarSAT(int numeroSessao, int subComando, const char* codigoDeAtivacao, const char* cnpj, int cUF)
{
    const TChamada c = chamada("AtivarSAT", "04", numeroSessao);
    if (const QString d = c.Desvio(); !d.isEmpty())
        return responde(d);
    Q_UNUSED(subComando);
    Q_UNUSED(cUF);
    estado().setValue(QStringLiteral("codigoAtivacao"), texto(codigoDeAtivacao));
    estado().setValue(QStringLiteral("cnpjContribuinte"), texto(cnpj));
    return guardaSessao(c.sessao, c.sessao + QStringLiteral("|04000|Ativado corretamente||"));
}

const char* ConsultarNumeroSessao(int numeroSessao, const char* codigoDeAtivacao, int cNumeroDeSessao)
{
    const TChamada c = chamada("ConsultarNumeroSessao", "11", numeroSessao);
    if (const QString d = c.Desvio(); !d.isEmpty())
        return responde(d);
    if (!ativacaoOk(codigoDeAtivacao))
        return responde(c.sessao + QStringLiteral("|11001|Código de ativação inválido||"));
    // The reply the consulted session had, as it was given (or would have been).
    const QString r = estado().value(QStringLiteral("sessoes/") + QString::number(cNumeroDeSessao)).toString();
    if (r.isEmpty())
        return responde(c.sessao + QStringLiteral("|11003|Sessão não existe||"));
    return responde(r);
}

const char* TesteFimAFim(int numeroSessao, const char* codigoDeAtivacao, const char* dadosVenda)
{
    const TChamada c = chamada("TesteFimAFim", "09", numeroSessao);
    if (const QString d = c.Desvio(); !d.isEmpty())
        return responde(d);
    if (!ativacaoOk(codigoDeAtivacao))
        return responde(c.sessao + QStringLiteral("|09001|Código de ativação inválido||"));
    TVenda v;
    QString erro;
    if (!leVenda(texto(dadosVenda), v, &erro))
        return responde(c.sessao + QStringLiteral("|09098|%1||").arg(erroConteudo(erro)));
    return responde(c.sessao + QStringLiteral("|09000|Emitido com sucesso||"));
}

} // extern "C"
