#pragma once
// Test support: the TEF gateway simulator (quellox-tefsim) started on 127.0.0.1 and a free port
// for one test, stopped when the object goes. Its scenario is chosen at start or changed later;
// what it knows of a coupon's transaction is asked through its control lines.
#include <QByteArray>
#include <QProcess>
#include <QString>

class TSimuladorTef {
public:
    explicit TSimuladorTef(const QByteArray& sCenario = "aprova");
    ~TSimuladorTef();
    TSimuladorTef(const TSimuladorTef&) = delete;
    TSimuladorTef& operator=(const TSimuladorTef&) = delete;

    quint16 Porta() const { return m_porta; }
    // "127.0.0.1:<port>", as the shop stores the gateway address.
    QString Endereco() const;
    void Cenario(const QByteArray& sCenario);
    struct TEstado {
        QByteArray sEstado;    // NENHUMA, ANDAMENTO, PENDENTE, CONFIRMADA, DESFEITA, NEGADA
        QByteArray sRespostas; // what the terminal was answered, ";" after each
    };
    // The last transaction of the coupon at the gateway.
    TEstado Consulta(const QByteArray& sCupom);
    // The last configuration: store, terminal, parameter text.
    QList<QByteArray> Config();

private:
    QList<QByteArray> controle(const QList<QByteArray>& pedido);
    QProcess m_processo;
    quint16 m_porta = 0;
};
