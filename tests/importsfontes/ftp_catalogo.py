#!/usr/bin/python3
"""An FTP server for the catalogue download tests, on 127.0.0.1, with one user (pyftpdlib):

    ftp_catalogo.py PORT FOLDER USER PASSWORD MODE

MODE "cortado": every download stops at half the file, though SIZE tells the whole size (a
connection dropped mid-transfer); "lento": downloads go at 32 KB/s.
"""
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

porta, pasta, usuario, senha, modo = sys.argv[1:6]


class Cortado(FTPHandler):
    def ftp_RETR(self, file):
        with open(file, "rb") as f:
            dados = f.read()
        self.push_dtp_data(dados[: len(dados) // 2], isproducer=False, cmd="RETR")


class Lento(ThrottledDTPHandler):
    write_limit = 32 * 1024


autorizador = DummyAuthorizer()
autorizador.add_user(usuario, senha, pasta, perm="elr")
manipulador = Cortado if modo == "cortado" else FTPHandler
if modo == "lento":
    manipulador.dtp_handler = Lento
manipulador.authorizer = autorizador
FTPServer(("127.0.0.1", int(porta)), manipulador).serve_forever()
