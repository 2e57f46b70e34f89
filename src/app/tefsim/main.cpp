// quellox-tefsim: a TEF gateway for tests and demonstrations, on 127.0.0.1. It speaks the card
// library's line protocol (platform/ProtocoloTef.h) and runs one scripted scenario per function:
//
//   aprova     a debit: messages, a Yes/No question, the last four digits typed, date-time,
//              network, brand, approval and both slips; approved
//   nega       messages, then refused by the gateway (-40)
//   credito2   a credit: the kind chosen in a menu, "Numero de parcelas" typed (2), the value
//              typed, the instalments (505, 140-142), network, brand, approval, slips; approved
//   credito2P  the same, but asking "Numero de Parcelas"
//   lento      a debit whose steps answer late and that asks several times whether the operator
//              aborts (command 23); answering "1" there cancels it (-2)
//   queda      a debit that drops the link right after its approval and first slip
//   adm        the administrative menu: a menu, a notice and one slip
//
// An approved transaction stays pending until a FINALIZA of its coupon, date and time confirms
// or undoes it, whichever connection (or program) sends it.
//
//   quellox-tefsim --porta <port, 0 for a free one> [--cenario <name>]
// prints "PORTA <port>" once it listens. Control lines besides the protocol:
//   CENARIO <name>            -> OK       the scenario of the next functions
//   CONSULTA <coupon>         -> ESTADO <NENHUMA|ANDAMENTO|PENDENTE|CONFIRMADA|DESFEITA|NEGADA> <answers>
//                                            the last transaction of that coupon and what was answered, ";" after each
//   CONFIG                    -> CONFIG <store> <terminal> <parameters>   the last configuration
//   FIM                       -> OK, and the program ends
#include "platform/ProtocoloTef.h"

#include <QCoreApplication>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

struct TTransacao {
    QByteArray sCupom, sData, sHora, sValor;
    int iFuncao = 0;
    QByteArray sEstado = "ANDAMENTO";
    QByteArray sRespostas;
};

struct TPasso {
    int iComando = 0;
    int iCampo = 0;
    int iMin = 0, iMax = 0;
    QByteArray sTexto;
    int iAtrasoMs = 0;
    // Checks the answer to this step (given with the next CONTINUA): 10000 goes on, any other
    // value ends the function with it.
    std::function<int(const QByteArray&)> resposta{};
    bool bAutoriza = false; // from here on the transaction is approved and waits for FINALIZA
    bool bDerruba = false;  // the link drops instead of this step
};

int segue(const QByteArray&) { return 10000; }

const QByteArray kVia1 = QString::fromUtf8("COMPROVANTE DE PAGAMENTO - VIA CLIENTE\nCARTÃO DE DÉBITO\nVALOR: 50,00\nAPROVAÇÃO 123456")
                             .toLatin1();
const QByteArray kVia2 = QString::fromUtf8("COMPROVANTE DE PAGAMENTO - VIA LOJA\nCARTÃO DE DÉBITO\nVALOR: 50,00;ASSINATURA").toLatin1();

QList<TPasso> cenario(const QByteArray& nome)
{
    QList<TPasso> p;
    auto msg = [&](int cmd, const char* t) { p.append({cmd, 0, 0, 0, t}); };
    auto campo = [&](int id, const QByteArray& t) { p.append({50, id, 0, 0, t}); };
    if (nome == "nega") {
        msg(1, "Insira ou passe o cartao");
        msg(3, "Processando...");
        TPasso fim{2, 0, 0, 0, "Cartao recusado"};
        fim.resposta = [](const QByteArray&) { return -40; };
        p.append(fim);
        return p;
    }
    if (nome == "adm") {
        msg(4, "Funcoes administrativas");
        TPasso menu{21, 0, 0, 0, "1:Reimpressao;2:Cancelamento"};
        menu.resposta = [](const QByteArray& r) { return r == "1" || r == "2" ? 10000 : -2; };
        p.append(menu);
        msg(14, "");
        p.append({22, 0, 0, 0, "Funcao concluida"});
        campo(121, "REIMPRESSAO\nULTIMO COMPROVANTE");
        return p;
    }
    const bool bCredito = nome == "credito2" || nome == "credito2P";
    msg(1, "Insira ou passe o cartao");
    msg(2, "Insira o cartao");
    if (nome == "lento") {
        for (int i = 0; i < 3; ++i) {
            TPasso espera{23, 0, 0, 0, "Aguardando senha", 300};
            espera.resposta = [](const QByteArray& r) { return r == "1" ? -2 : 10000; };
            p.append(espera);
        }
    }
    if (bCredito) {
        msg(4, "Forma de pagamento");
        TPasso menu{21, 0, 0, 0, "1:A vista;2:Parcelado pelo estabelecimento"};
        menu.resposta = [](const QByteArray& r) { return r == "2" ? 10000 : -3; };
        p.append(menu);
        msg(14, "");
        TPasso parc{30, 0, 1, 2, nome == "credito2P" ? "Numero de Parcelas" : "Numero de parcelas"};
        parc.resposta = [](const QByteArray& r) { return r.toInt() == 2 ? 10000 : -3; };
        p.append(parc);
        TPasso valor{34, 0, 1, 12, "Confirme o valor"};
        valor.resposta = segue;
        p.append(valor);
        campo(505, "");
    } else {
        TPasso sn{20, 0, 0, 0, "Confirma o valor?"};
        sn.resposta = [](const QByteArray& r) { return r == "0" ? 10000 : -2; };
        p.append(sn);
        TPasso dig{30, 0, 4, 4, "Digite os 4 ultimos digitos do cartao"};
        dig.resposta = [](const QByteArray& r) { return r.size() == 4 ? 10000 : -3; };
        p.append(dig);
    }
    msg(3, "Processando...");
    campo(105, "20261217143015");
    campo(131, "00005");
    campo(132, bCredito ? "00002" : "00001");
    TPasso apr{50, 133, 0, 0, "123456"};
    apr.bAutoriza = true;
    p.append(apr);
    if (bCredito) {
        campo(140, "17/01/2027");
        campo(141, "16/02/2027");
        campo(142, "60,00");
        campo(142, "60,00");
    }
    campo(121, kVia1);
    if (nome == "queda") {
        TPasso cai;
        cai.bDerruba = true;
        p.append(cai);
        return p;
    }
    campo(122, kVia2);
    msg(0, "Transacao aprovada");
    return p;
}

class TSimulador : public QObject {
public:
    QByteArray sCenario = "aprova";
    QList<TTransacao> transacoes;
    QList<QByteArray> ultimaConfig;

    struct TSessao {
        QList<TPasso> passos;
        int i = 0;
        int iTransacao = -1; // index into transacoes
        bool bRodando = false;
    };
    QHash<QTcpSocket*, TSessao> sessoes;

    bool Escuta(quint16 porta)
    {
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_servidor.nextPendingConnection()) {
                sessoes.insert(s, {});
                connect(s, &QTcpSocket::readyRead, this, [this, s] { le(s); });
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    sessoes.remove(s);
                    s->deleteLater();
                });
            }
        });
        return m_servidor.listen(QHostAddress::LocalHost, porta);
    }
    quint16 Porta() const { return m_servidor.serverPort(); }

private:
    QTcpServer m_servidor;

    static void responde(QTcpSocket* s, const QList<QByteArray>& campos)
    {
        s->write(ProtocoloTef::Linha(campos) + '\n');
        s->flush();
    }

    void le(QTcpSocket* s)
    {
        while (s->canReadLine())
            atende(s, ProtocoloTef::Campos(s->readLine()));
    }

    TTransacao* transacao(const QByteArray& cupom, const QByteArray& data, const QByteArray& hora)
    {
        for (qsizetype i = transacoes.size() - 1; i >= 0; --i) {
            TTransacao& t = transacoes[i];
            if (t.sCupom == cupom && t.sData == data && t.sHora == hora)
                return &t;
        }
        return nullptr;
    }

    void atende(QTcpSocket* s, const QList<QByteArray>& c)
    {
        if (c.isEmpty())
            return;
        const QByteArray& cmd = c.at(0);
        auto arg = [&](int i) { return i < c.size() ? c.at(i) : QByteArray(); };
        TSessao& se = sessoes[s];
        if (cmd == "CENARIO") {
            sCenario = arg(1);
            responde(s, {"OK"});
        } else if (cmd == "CONFIG") {
            responde(s, QList<QByteArray>{"CONFIG"} + ultimaConfig);
        } else if (cmd == "CONSULTA") {
            for (qsizetype i = transacoes.size() - 1; i >= 0; --i)
                if (transacoes[i].sCupom == arg(1)) {
                    responde(s, {"ESTADO", transacoes[i].sEstado, transacoes[i].sRespostas});
                    return;
                }
            responde(s, {"ESTADO", "NENHUMA", ""});
        } else if (cmd == "FIM") {
            responde(s, {"OK"});
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        } else if (cmd == "CONFIGURA") {
            ultimaConfig = {arg(1), arg(2), arg(3)};
            responde(s, {"RES", "0"});
        } else if (cmd == "INICIA") {
            const int funcao = arg(1).toInt();
            if (funcao != 2 && funcao != 3 && funcao != 110) {
                responde(s, {"RES", "-3"});
                return;
            }
            se = {};
            se.passos = cenario(funcao == 110 ? QByteArray("adm") : sCenario);
            se.bRodando = true;
            if (funcao != 110) {
                TTransacao t;
                t.iFuncao = funcao;
                t.sValor = arg(2);
                t.sCupom = arg(3);
                t.sData = arg(4);
                t.sHora = arg(5);
                transacoes.append(t);
                se.iTransacao = int(transacoes.size() - 1);
            }
            responde(s, {"RES", "10000"});
        } else if (cmd == "CONTINUA") {
            // -1: the operator gave up.
            if (arg(1).toInt() == -1 && se.bRodando)
                termina(s, se, -2);
            else
                continua(s, se, arg(2));
        } else if (cmd == "FINALIZA") {
            if (TTransacao* t = transacao(arg(2), arg(3), arg(4)); t && t->sEstado == "PENDENTE")
                t->sEstado = arg(1) == "1" ? "CONFIRMADA" : "DESFEITA";
            responde(s, {"OK"});
        } else if (cmd == "PINPAD") {
            responde(s, {"RES", "1"});
        } else {
            responde(s, {"RES", "-100"});
        }
    }

    void termina(QTcpSocket* s, TSessao& se, int res)
    {
        se.bRodando = false;
        if (se.iTransacao >= 0 && res != 0 && transacoes[se.iTransacao].sEstado == "ANDAMENTO")
            transacoes[se.iTransacao].sEstado = "NEGADA";
        responde(s, {"PASSO", QByteArray::number(res), "0", "0", "0", "0", ""});
    }

    void continua(QTcpSocket* s, TSessao& se, const QByteArray& resposta)
    {
        if (!se.bRodando) {
            responde(s, {"PASSO", "-1", "0", "0", "0", "0", ""});
            return;
        }
        if (se.i > 0 && se.passos[se.i - 1].resposta) {
            if (se.iTransacao >= 0)
                transacoes[se.iTransacao].sRespostas += resposta + ';';
            if (const int r = se.passos[se.i - 1].resposta(resposta); r != 10000) {
                termina(s, se, r);
                return;
            }
        }
        if (se.i >= se.passos.size()) {
            termina(s, se, 0);
            return;
        }
        const TPasso p = se.passos[se.i++];
        if (p.bAutoriza && se.iTransacao >= 0)
            transacoes[se.iTransacao].sEstado = "PENDENTE";
        if (p.bDerruba) {
            s->abort();
            return;
        }
        const QList<QByteArray> passo{"PASSO", "10000", QByteArray::number(p.iComando), QByteArray::number(p.iCampo),
                                      QByteArray::number(p.iMin), QByteArray::number(p.iMax), p.sTexto};
        if (p.iAtrasoMs <= 0) {
            responde(s, passo);
            return;
        }
        QPointer<QTcpSocket> ps(s);
        QTimer::singleShot(p.iAtrasoMs, this, [ps, passo] {
            if (ps)
                responde(ps, passo);
        });
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    quint16 porta = ProtocoloTef::kPortaPadrao;
    TSimulador sim;
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a[i] == QLatin1String("--porta"))
            porta = static_cast<quint16>(a[i + 1].toUInt());
        else if (a[i] == QLatin1String("--cenario"))
            sim.sCenario = a[i + 1].toLatin1();
    }
    if (!sim.Escuta(porta)) {
        QTextStream(stderr) << "quellox-tefsim: cannot listen on 127.0.0.1:" << porta << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "PORTA " << sim.Porta() << Qt::endl;
    return app.exec();
}
