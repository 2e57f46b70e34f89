#include "platform/CliSiTef.h"

// Until the gateway client is in place every call reports that the gateway cannot be reached.
namespace CliSiTef {

int ConfiguraIntSiTefInterativoEx(const QByteArray&, const QByteArray&, const QByteArray&, int, const QByteArray&)
{
    return -1;
}
int IniciaFuncaoSiTefInterativo(int, const QByteArray&, const QByteArray&, const QByteArray&, const QByteArray&,
                                const QByteArray&, const QByteArray&)
{
    return -5;
}
int ContinuaFuncaoSiTefInterativo(int& iComando, int& iTipoCampo, short& iTamMinimo, short& iTamMaximo, char*, int, int)
{
    iComando = iTipoCampo = 0;
    iTamMinimo = iTamMaximo = 0;
    return -5;
}
void FinalizaTransacaoSiTefInterativo(int, const QByteArray&, const QByteArray&, const QByteArray&) {}
int VerificaPresencaPinPad()
{
    return -1;
}

} // namespace CliSiTef
