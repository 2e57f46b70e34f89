#pragma once
// The fingerprint reader as the program needs it: start and stop capturing, a sample when a
// finger has been read, and the check of a sample against a stored template. A device SDK plugs
// in behind this interface; the simulator serves tests and demos.
#include <QByteArray>

#include <functional>

class ILeitorDigital {
public:
    using AoLer = std::function<void(const QByteArray& amostra)>;
    virtual ~ILeitorDigital() = default;
    // Whether a reader is connected to this PC.
    virtual bool Conectada() const = 0;
    // Starts capturing; each finger read calls aoLer with its sample, on the main thread.
    virtual bool IniciaCaptura(AoLer aoLer) = 0;
    virtual void ParaCaptura() = 0;
    // Whether the sample matches the template stored for a person (TAB_CAD_USR.CM_DIG_TAL ...).
    virtual bool Verifica(const QByteArray& amostra, const QByteArray& modelo) = 0;
    // How closely the sample matches the template, 0 (not at all) to 100 (the same finger read
    // identically). A sign-in takes the best score at or above kLimiar, since a loose Verifica
    // may accept more than one stored template. Readers without a score give 100 or 0.
    static constexpr int kLimiar = 80;
    virtual int Pontua(const QByteArray& amostra, const QByteArray& modelo) { return Verifica(amostra, modelo) ? 100 : 0; }
};

// A reader without hardware: a finger is "touched" by handing over its sample. The score is the
// share of bytes equal at the same place (over the longer of the two); a sample verifies from
// iLimiarVerifica, the same bytes only unless a test makes it as loose as some SDK checks are.
class TLeitorDigitalSimulado : public ILeitorDigital {
public:
    bool bConectada = true;
    int iLimiarVerifica = 100;

    bool Conectada() const override { return bConectada; }
    bool IniciaCaptura(AoLer aoLer) override;
    void ParaCaptura() override { m_aoLer = {}; }
    bool Verifica(const QByteArray& amostra, const QByteArray& modelo) override;
    int Pontua(const QByteArray& amostra, const QByteArray& modelo) override;

    bool Capturando() const { return static_cast<bool>(m_aoLer); }
    // A finger on the reader: while capturing, its sample is reported as the SDK would.
    void Toca(const QByteArray& amostra);

private:
    AoLer m_aoLer;
};
